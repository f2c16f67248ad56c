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
    // A record or a compare says nothing of safety: only whether the set rendered as asked.
    if (run.regression.mode == "record") {
        return run.Safe() ? "recorded" : "NOT recorded";
    }
    if (run.regression.mode == "compare") {
        return run.Safe() ? "renders as recorded" : "does NOT render as recorded";
    }
    if (!run.Safe()) {
        return "NOT safe to load";
    }
    return run.Count(CheckStatus::Warn) > 0 ? "safe to load, with warnings" : "safe to load";
}
