#pragma once

#include <string>

#include "validate/PeFile.h"

// A readable form of a name decorated by Microsoft's C++ compiler, such as
// "?CenterWindow@@YAHPAUHWND__@@0@Z" -> "int CenterWindow(HWND__*, HWND__*)". Parts it does not
// know (templates, function pointers) leave the qualified name alone, or the decorated one.
std::string ReadableName(const std::string& decorated);

// The decorated name followed by its readable form in brackets, where the two differ.
std::string DecoratedAndReadable(const std::string& decorated);
// An imported function by its names, decorated and readable, or by its ordinal.
std::string DescribeImport(const PeImport& import);
