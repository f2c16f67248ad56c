#pragma once

// The Windows types and values that the plug-in's portable sources and the host's
// declarations name, for the native fuzz build: widths as on 32-bit Windows, nothing more.

#include <cstdint>

using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using COLORREF = DWORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using HWND = struct HWND__*;
using HINSTANCE = struct HINSTANCE__*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr UINT WM_USER = 0x0400;
