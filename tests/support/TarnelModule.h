#pragma once

#include <cstdint>
#include <windows.h>

#include "ClassDescriptor.h"
#include "ImageFilter.h"

// TRNL.FLT loaded by name, as the host loads it, with its four exports.
class TarnelModule {
public:
    using DescriptionFn = const char* (*)();
    using NumberClassesFn = int (*)();
    using ClassDescFn = ClassDescriptor* (*)(int);
    using VersionFn = std::uint32_t (*)();

    TarnelModule() : module(LoadLibraryA("TRNL.FLT")) {
        if (module != nullptr) {
            description = ExportAs<DescriptionFn>("LibDescription");
            numberClasses = ExportAs<NumberClassesFn>("LibNumberClasses");
            classDesc = ExportAs<ClassDescFn>("LibClassDesc");
            version = ExportAs<VersionFn>("LibVersion");
        }
    }
    ~TarnelModule() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    TarnelModule(const TarnelModule&) = delete;
    TarnelModule& operator=(const TarnelModule&) = delete;

    bool Loaded() const { return module && description && numberClasses && classDesc && version; }
    FARPROC Export(const char* name) const { return GetProcAddress(module, name); }
    FARPROC Export(int ordinal) const { return GetProcAddress(module, MAKEINTRESOURCEA(ordinal)); }

    // GetProcAddress knows no signatures; the generic function type carries the cast.
    template <class Fn> Fn ExportAs(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(Export(name)));
    }

    ClassDescriptor* Descriptor() const { return classDesc(0); }
    // A filter made by the descriptor, as the host makes them; the caller deletes it.
    ImageFilter* CreateFilter() const { return static_cast<ImageFilter*>(Descriptor()->Create(0)); }

    HMODULE module;
    DescriptionFn description = nullptr;
    NumberClassesFn numberClasses = nullptr;
    ClassDescFn classDesc = nullptr;
    VersionFn version = nullptr;
};
