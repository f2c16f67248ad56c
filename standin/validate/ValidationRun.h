#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "validate/CheckContext.h"
#include "validate/CheckResult.h"
#include "validate/ModuleFacts.h"

// A run of --record or --compare: its folder and, for a compare, what the record names.
struct RegressionRun {
    std::string mode;   // "record" or "compare"; empty for a run of the checks
    std::string folder; // in full
    std::string set;
    int casesPerClass = 0;
    ModuleFacts recorded; // the module the record was made of
    std::string recordedBy;
};

// One run of the validator over one module: what it was asked and what each check found. The
// text, JSON and JUnit reports are written from this alone.
struct ValidationRun {
    ModuleFacts module;
    int level = 3;
    std::uint64_t seed = 0;
    CaseSettings cases;
    bool warningsFail = false;
    std::string hostFolder; // --host-dir in full, or empty
    CaseRequest request;    // --case, and --artefacts in full
    RegressionRun regression;
    // The checks --only kept and --skip left out, by name; empty when not given.
    std::vector<std::string> only;
    std::vector<std::string> skip;
    std::string started;             // when the run began: UTC, as 2026-03-01T12:00:00Z
    std::vector<CheckResult> checks; // in the order they ran
    double seconds = 0.0;

    int Count(CheckStatus status) const;
    // No check failed, crashed or hung.
    bool Safe() const;
    // The exit code the verdict gives: 0 when safe, 1 when not.
    int ExitCode() const;
};

// "safe to load", "safe to load, with warnings" or "NOT safe to load"; for --record, "recorded"
// or "NOT recorded", for --compare "renders as recorded" or "does NOT render as recorded".
std::string Verdict(const ValidationRun& run);
