/*
 * Derives a count per status, a pass or fail answer, an exit code and a one-line verdict from the
 * recorded checks, afresh on each call.
 */
#include "validate/ValidationRun.h"

#include "standin/ExitCodes.h"

int ValidationRun::Count(CheckStatus status) const {
    int count = 0;
    for (const CheckResult& check : checks) {
        count += check.status == status;
    }
    return count;
}

// A run with no checks recorded gives true.
bool ValidationRun::Safe() const {
    for (const CheckResult& check : checks) {
        if (Fails(check.status)) {
            return false;
        }
    }
    return true;
}

int ValidationRun::ExitCode() const {
    return Safe() ? EXIT_DONE : EXIT_FAILED;
}

std::string Verdict(const ValidationRun& run) {
    if (!run.Safe()) {
        return "NOT safe to load";
    }
    return run.Count(CheckStatus::Warn) > 0 ? "safe to load, with warnings" : "safe to load";
}
