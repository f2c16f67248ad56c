#pragma once

#include <string>

// A readable form of a name decorated by Microsoft's C++ compiler, such as
// "?CenterWindow@@YAHPAUHWND__@@0@Z" -> "int CenterWindow(HWND__*, HWND__*)". Parts it does not
// know (templates, function pointers) leave the qualified name alone, or the decorated one.
std::string ReadableName(const std::string& decorated);
