#pragma once

#include <cstdint>

class ClassDescriptor;

// The four functions every plug-in module exports by name, as plain C functions, and the
// interface version a module reports through LibVersion. The host looks them up with
// GetProcAddress; the module defines them against these declarations.
constexpr std::uint32_t PLUGIN_INTERFACE_VERSION = 110;

extern "C" {
const char* LibDescription();
int LibNumberClasses();
ClassDescriptor* LibClassDesc(int i);
std::uint32_t LibVersion();
}

using LibDescriptionFunction = const char* (*)();
using LibNumberClassesFunction = int (*)();
using LibClassDescFunction = ClassDescriptor* (*)(int i);
using LibVersionFunction = std::uint32_t (*)();
