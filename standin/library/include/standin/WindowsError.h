#pragma once

#include <string>
#include <windows.h>

// "Windows error 5: Access is denied": the number for a search, the system's words for a
// person.
std::string WindowsErrorText(DWORD code);
