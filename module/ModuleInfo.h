#pragma once

#include <cstdint>

#include "ClassDescriptor.h"

constexpr int MODULE_TEXT_LENGTH = 256;

struct ClassEntry {
    char className[MODULE_TEXT_LENGTH];
    ClassDescriptor* (*getDescriptor)();
};

// What the exports tell the host about the module; fixed, never written.
struct ModuleInfoRecord {
    ClassEntry classes[1];
    char libraryDescription[MODULE_TEXT_LENGTH];
    std::uint32_t hostVersion;
    std::int32_t classCount;
    const ClassEntry* classTable;
};

extern const ModuleInfoRecord ModuleInfo;
