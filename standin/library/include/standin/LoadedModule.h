#pragma once

#include <cstddef>
#include <cstdint>
#include <windows.h>

// Which loaded module an address lies in, and what it is called, found without allocating and
// without trusting the address, for a crash handler.

// The base of the module whose image holds the address; null for memory of no module.
HMODULE ModuleHolding(std::uintptr_t address);

// The module's file name without its folder, in UTF-8; empty when the loader knows no module
// at that base or the name does not fit.
void ModuleFileName(HMODULE module, char* name, std::size_t size);

// The address of the exported name nearest at or below address in the module, read from the
// module's loaded image with every read guarded, and the name itself (control characters
// shown as '?'); 0 and an empty name when the module exports no name below it.
std::uintptr_t NearestExport(HMODULE module, std::uintptr_t address, char* name, std::size_t size);
