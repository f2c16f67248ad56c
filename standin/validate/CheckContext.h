#pragma once

#include <cstdint>
#include <string>

#include "validate/CallWatchdog.h"
#include "validate/CheckReporter.h"

// How the cases of every check are run: how often, and in what order.
struct CaseSettings {
    int repeat = 1;       // each case this many times
    bool shuffle = false; // in an order drawn from the seed, not the table's
};

// What --case and --artefacts ask of the render check: one seeded case alone, and the folder
// that the files of its failing cases, and of that one case, go into.
struct CaseRequest {
    long long seededCase = -1; // -1: every case
    std::string artefacts;     // in full; empty: none written
};

// What a check knows while it runs in its child process.
struct CheckContext {
    std::string module; // full path
    int checkNumber;
    int level;
    std::uint64_t seed;
    CaseSettings cases;
    CheckReporter& report;
    CallWatchdog& watchdog;
    std::string hostFolder; // a host installation's program folder (--host-dir), or empty
    CaseRequest request;
    std::string recordFolder; // what --record writes or --compare reads, or empty
};

// The longest a single call into the module may take before the check calls it hung.
constexpr DWORD CALL_LIMIT_MS = 10000;

// ImageFilter's virtual operations, with its destructor.
constexpr int IMAGE_FILTER_SLOTS = 21;

// Whether an object's vtable holds this many slots, each pointing at code; a finding
// otherwise, named by what.
bool VtableLooksSane(const void* object, int slots, const std::string& what, CheckReporter& report);
