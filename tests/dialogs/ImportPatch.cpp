/*
 * Finds a module's import by walking the import descriptors in its loaded image, then swaps the
 * address held for it. The constructor stores the entry and its former address, and the destructor
 * writes that address back, so the module must stay loaded for the patch's lifetime. A failed
 * search or write leaves both fields null and the destructor idle.
 */
#include "ImportPatch.h"

#include <cstring>

#include "tests/support/LoadedImage.h"

namespace {

// Offsets in the image count from its load address, which is what an HMODULE holds.
template <class T> T* At(HMODULE module, DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

// The address table entry through which the module calls the import.
void** FindEntry(HMODULE module, const char* library, const char* function) {
    if (module == nullptr) {
        return nullptr;
    }
    const IMAGE_DATA_DIRECTORY& imports =
        ImageHeaders(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto* descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        // Without a lookup table there are no names left to compare, as binding has overwritten
        // the address table.
        if (lstrcmpiA(At<const char>(module, descriptor->Name), library) != 0 ||
            descriptor->OriginalFirstThunk == 0) {
            continue;
        }
        // The names stay in the lookup table; the address table beside it holds the bound
        // addresses, entry for entry.
        auto* names = At<IMAGE_THUNK_DATA32>(module, descriptor->OriginalFirstThunk);
        auto* addresses = At<IMAGE_THUNK_DATA32>(module, descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
            // An import by ordinal has no name to read; its value is a number, not an offset.
            if (IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName = At<const IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                return reinterpret_cast<void**>(&addresses->u1.Function);
            }
        }
    }
    return nullptr;
}

// The page may be read-only, so it is made writable for the one store and then given its former
// protection.
bool Write(void** entry, void* value) {
    DWORD protection = 0;
    if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection)) {
        return false;
    }
    *entry = value;
    DWORD unused = 0;
    VirtualProtect(entry, sizeof *entry, protection, &unused);
    return true;
}

} // namespace

ImportPatch::ImportPatch(HMODULE module, const char* library, const char* function,
                         void* replacement) {
    void** found = FindEntry(module, library, function);
    if (found == nullptr) {
        return;
    }
    void* before = *found;
    // The fields are set only after a successful write, so the destructor restores only what was
    // changed.
    if (Write(found, replacement)) {
        entry = found;
        original = before;
    }
}

ImportPatch::~ImportPatch() {
    if (entry != nullptr) {
        Write(entry, original);
    }
}
