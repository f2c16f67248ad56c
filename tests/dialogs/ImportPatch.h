#pragma once

#include <windows.h>

// One entry of a loaded module's import address table pointed at a function of the test for
// as long as the patch lives: every call the module makes to that import reaches the test's
// function instead, which can hand on to the original.
class ImportPatch {
public:
    // The import is looked up by library (in any case) and function name; nothing is patched
    // when the module does not import it by name.
    ImportPatch(HMODULE module, const char* library, const char* function, void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    bool Applied() const { return entry != nullptr; }
    // What the entry held before: the imported function itself.
    void* Original() const { return original; }

private:
    void** entry = nullptr;
    void* original = nullptr;
};
