#pragma once

#include <cstddef>

// Memory looked at before it is read, for addresses that may be wrong: those a module hands
// over, and those a crash leaves on the stack. Nothing here allocates, so a crash handler may
// use it.

// Every byte of the range is committed and readable.
bool Readable(const void* address, std::size_t length);
// The address lies in committed memory that may run code.
bool Executable(const void* address);
// Copies the range into `into` when every byte of it is readable; false, with nothing copied,
// when one is not.
bool GuardedRead(const void* address, void* into, std::size_t length);
