#pragma once

#include <windows.h>

// The PE headers of a loaded module, as the loader saw them.
inline const IMAGE_NT_HEADERS32* ImageHeaders(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
}

using DllEntry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);

// The module's entry point, which the loader calls with the attach and detach codes; null
// when the image names none.
inline DllEntry EntryPointOf(HMODULE module) {
    const DWORD entry = ImageHeaders(module)->OptionalHeader.AddressOfEntryPoint;
    return entry == 0 ? nullptr
                      : reinterpret_cast<DllEntry>(reinterpret_cast<UINT_PTR>(module) + entry);
}
