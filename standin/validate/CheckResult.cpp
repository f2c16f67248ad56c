/*
 * Gives findings, frame sizes and statuses the wording that reports share, and decides which
 * statuses count as failure.
 */
#include "validate/CheckResult.h"

std::string FindingText(const Finding& finding) {
    // One filled side is enough for the long form, which then shows the other as blank.
    if (finding.seen.empty() && finding.expected.empty()) {
        return finding.what;
    }
    return finding.what + ": seen " + finding.seen + ", expected " + finding.expected;
}

std::string RenderTimeFrames(const RenderTime& time) {
    if (time.width == 0 && time.height == 0) {
        return "seeded cases";
    }
    return std::to_string(time.width) + " x " + std::to_string(time.height);
}

const char* StatusName(CheckStatus status) {
    switch (status) {
    case CheckStatus::Pass:
        return "pass";
    case CheckStatus::Warn:
        return "warn";
    case CheckStatus::Fail:
        return "fail";
    case CheckStatus::Skip:
        return "skip";
    case CheckStatus::Crash:
        return "crash";
    case CheckStatus::Hang:
        return "hang";
    case CheckStatus::NotRun:
        break;
    }
    // Stands after the switch so that a value outside the enumeration also gets a text.
    return "not run";
}

// Warn does not fail here: under --warnings-fail the verdict has already made it Fail.
bool Fails(CheckStatus status) {
    return status == CheckStatus::Fail || status == CheckStatus::Crash ||
           status == CheckStatus::Hang;
}
