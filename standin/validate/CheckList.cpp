/*
 * Holds the table of checks that the validator runs, the two steps for keeping and comparing a
 * regression record, and the lookup of either by name. Each table and step is a static built on
 * first use, so references and pointers handed out stay valid until the process ends. The vtable
 * test that checks share is here too.
 */
#include "validate/CheckList.h"

#include <cstring>

#include "validate/MemoryProbe.h"
#include "validate/RegressionCheck.h"

// A check may name in waitsOn only numbers that stand before it: CheckRunOrder takes the next
// ready check without testing that there is one. Waiting passes on through the table. Check 8
// waits on 5 and 5 on 2, so when load fails, 8 is held back although it does not name 2. Entries
// that leave out the last field wait on nothing.
const std::vector<CheckDefinition>& CheckList() {
    // The limits guard against a module that stalls without hanging one call; the slowest
    // check at level 5 takes a small fraction of its limit on the shipped module.
    static const std::vector<CheckDefinition> checks = {
        {1,
         "image",
         1,
         60000,
         "a PE32 i386 DLL exporting the four functions by name, whose every import from the "
         "host's libraries ours export",
         {},
         ImageCheck},
        {2,
         "load",
         1,
         60000,
         "loads and unloads; LibVersion 110; a terminated description; 1 to 64 classes, each "
         "index answered and null outside them",
         {},
         LoadCheck},
        {3,
         "descriptors",
         1,
         60000,
         "each class's names, super-class, identifier and vtables sane, and each creates a "
         "filter; warns of two classes with one name",
         {},
         DescriptorCheck,
         {2}},
        {4,
         "settings",
         2,
         120000,
         "the filters' texts; EvaluateConfigure stable; SaveConfigure exact; blocks round-trip; "
         "hostile blocks neither crash nor half load",
         {},
         SettingsCheck,
         {2}},
        {5,
         RENDER_CHECK_NAME,
         3,
         600000,
         "renders return and touch the frame only through PutPixels, also for seeded hostile "
         "cases; the time of each render",
         {},
         RenderCheck,
         {2}},
        {6,
         "dialogs",
         4,
         120000,
         "the control dialog and the about box open and end on Esc, and Cancel changes no "
         "setting",
         {true},
         DialogCheck},
        {7,
         "lifetimes",
         3,
         300000,
         "filters created and deleted, and the module loaded and unloaded, many times over",
         {},
         LifetimeCheck,
         {2}},
        {8,
         "contract",
         2,
         60000,
         "no thread started, timer set or lock taken in any call into the module, DllMain's "
         "included; warns of allocation in a render",
         {},
         ContractCheck,
         {5}},
        {9,
         "threads",
         3,
         300000,
         "renders on four threads at once, meeting inside PutPixels, draw what each draws "
         "alone; the exports and descriptors answer alike",
         {},
         ThreadsCheck,
         {5}},
    };
    return checks;
}

// Kept out of CheckList, so a loop over the table does not meet it. Its number follows the table's
// last, 9, so a check added there must not take 10 or 11.
const CheckDefinition& RecordStep() {
    static const CheckDefinition step = {
        10, "record", 1, 120000, "the regression set rendered and kept", {}, RecordCheck};
    return step;
}

const CheckDefinition& CompareStep() {
    static const CheckDefinition step = {
        11, "compare", 1, 120000, "the regression set held against a record", {}, CompareCheck};
    return step;
}

// The match is exact and minds case: "render" finds check 5, "Render" finds nothing. The name must
// not be null, as strcmp reads it.
const CheckDefinition* FindCheck(const char* name) {
    for (const CheckDefinition& check : CheckList()) {
        if (std::strcmp(check.name, name) == 0) {
            return &check;
        }
    }
    for (const CheckDefinition* step : {&RecordStep(), &CompareStep()}) {
        if (std::strcmp(step->name, name) == 0) {
            return step;
        }
    }
    return nullptr;
}

// Each step makes the next one possible: the object must be readable before its vtable pointer is
// fetched, and the whole vtable before its slots are read. The first fault ends the test, so one
// object gives at most one finding.
bool VtableLooksSane(const void* object, int slots, const std::string& what,
                     CheckReporter& report) {
    if (!Readable(object, sizeof(void*))) {
        report.Fail(what + " at " + Hex(reinterpret_cast<unsigned long>(object)) +
                    " is not readable memory");
        return false;
    }
    // The first pointer-sized word of an object with virtual functions is its vtable's address.
    // For 21 slots of four bytes, 84 bytes must be readable there.
    void* const* vtable = *static_cast<void* const* const*>(object);
    if (!Readable(vtable, sizeof(void*) * slots)) {
        report.Fail(what + "'s vtable",
                    "unreadable at " + Hex(reinterpret_cast<unsigned long>(vtable)),
                    std::to_string(slots) + " readable slots");
        return false;
    }
    // The slots are only looked at, not called, so this shows that each leads to code but not that
    // it is the right function.
    for (int slot = 0; slot < slots; ++slot) {
        if (!Executable(vtable[slot])) {
            report.Fail(what + "'s vtable slot " + std::to_string(slot),
                        Hex(reinterpret_cast<unsigned long>(vtable[slot])), "an address of code");
            return false;
        }
    }
    return true;
}
