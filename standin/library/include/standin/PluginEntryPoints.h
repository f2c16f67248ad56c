#pragma once

#include <windows.h>

#include "PluginExports.h"

// A function a module exports, by name, as its own type: GetProcAddress knows no signatures,
// and the generic function type carries the cast.
template <class Function> Function ExportOf(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A plug-in module's four exports, looked up by name as the host looks them up; null where the
// module lacks one.
struct PluginEntryPoints {
    LibDescriptionFunction description = nullptr;
    LibNumberClassesFunction numberClasses = nullptr;
    LibClassDescFunction classDesc = nullptr;
    LibVersionFunction version = nullptr;

    // All null for a module that is not loaded.
    static PluginEntryPoints Of(HMODULE module);
    // The name of the first export missing, or null when the module has all four.
    const char* Missing() const;
};
