#include "validate/CheckList.h"

#include <cstring>

#include "validate/MemoryProbe.h"

const std::vector<CheckDefinition>& CheckList() {
    // The limits guard against a module that stalls without hanging one call; the slowest
    // check at level 5 takes a small fraction of its limit on the shipped module.
    static const std::vector<CheckDefinition> checks = {
        {1, "image", 1, 60000, ImageCheck},
        {2, "load", 1, 60000, LoadCheck},
        {3, "descriptors", 1, 60000, DescriptorCheck},
        {4, "settings", 2, 120000, SettingsCheck},
        {5, "render", 3, 600000, RenderCheck},
        {6, "dialogs", 4, 120000, DialogCheck},
        {7, "lifetimes", 3, 300000, LifetimeCheck},
    };
    return checks;
}

const CheckDefinition* FindCheck(const char* name) {
    for (const CheckDefinition& check : CheckList()) {
        if (std::strcmp(check.name, name) == 0) {
            return &check;
        }
    }
    return nullptr;
}

bool VtableLooksSane(const void* object, int slots, const std::string& what,
                     CheckReporter& report) {
    if (!Readable(object, sizeof(void*))) {
        report.Fail(what + " at " + Hex(reinterpret_cast<unsigned long>(object)) +
                    " is not readable memory");
        return false;
    }
    void* const* vtable = *static_cast<void* const* const*>(object);
    if (!Readable(vtable, sizeof(void*) * slots)) {
        report.Fail(what + "'s vtable",
                    "unreadable at " + Hex(reinterpret_cast<unsigned long>(vtable)),
                    std::to_string(slots) + " readable slots");
        return false;
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (!Executable(vtable[slot])) {
            report.Fail(what + "'s vtable slot " + std::to_string(slot),
                        Hex(reinterpret_cast<unsigned long>(vtable[slot])), "an address of code");
            return false;
        }
    }
    return true;
}
