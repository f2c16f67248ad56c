/*
 * Turns what is known of a check's child process into the result that reports show. How the
 * process ended is looked at first; only for one that finished do its own lines decide, in
 * FromLines. Both ways in start from Named, which copies the check's identity and leaves the
 * status at not run until they set it.
 */
#include "validate/CheckVerdict.h"

#include "standin/ExceptionText.h"

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // Tests the text so far, not the position, so empty parts at the front add no separator.
        joined += (joined.empty() ? "" : "; ") + part;
    }
    return joined;
}

std::string Counted(int count, const char* one) {
    // Gives "1 finding" but "0 findings" and "2 findings"; one must be a word that takes a plain
    // s.
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

// What the crash line described, or what the exit code alone tells.
std::string DescribeCrash(const ChildOutcome& outcome) {
    if (!outcome.crash.empty()) {
        return "crashed with " + outcome.crash;
    }
    return "crashed with " + Hex(outcome.exitCode) + " (" + ExceptionName(outcome.exitCode) + ")";
}

CheckResult Named(const CheckDefinition& check) {
    CheckResult result;
    result.number = check.number;
    result.name = check.name;
    result.level = check.firstLevel;
    return result;
}

// A process that finished: its own lines decide.
void FromLines(const ChildOutcome& outcome, bool warningsFail, CheckResult& result) {
    const int failures = outcome.Failures();
    // The findings hold failures and warnings together, so what is not a failure is a warning.
    const int warnings = static_cast<int>(outcome.findings.size()) - failures;
    const std::string notes = Joined(outcome.notes);
    // The order of the branches is the ranking: failures, then warnings, then skips, then pass. A
    // skip line next to a warning therefore does not make the check skip, and its text is not
    // carried into the result.
    if (failures > 0) {
        result.status = CheckStatus::Fail;
        // Two failures and one warning read "2 findings and 1 warning". Notes are left out of this
        // summary but remain in the result's own list.
        result.summary = Counted(failures, "finding") +
                         (warnings > 0 ? " and " + Counted(warnings, "warning") : "");
    } else if (warnings > 0) {
        // Only the status changes by the option; the findings keep their kind as warnings.
        result.status = warningsFail ? CheckStatus::Fail : CheckStatus::Warn;
        result.summary = (notes.empty() ? "" : notes + "; ") + Counted(warnings, "warning") +
                         (warningsFail ? ", which fail the check by --warnings-fail" : "");
    } else if (!outcome.skips.empty()) {
        result.status = CheckStatus::Skip;
        result.reason = Joined(outcome.skips);
        result.summary = result.reason;
    } else {
        result.status = CheckStatus::Pass;
        result.summary = notes;
    }
}

} // namespace

CheckResult CheckResultOf(const CheckDefinition& check, const ChildOutcome& outcome,
                          bool warningsFail, unsigned long long limitMs) {
    CheckResult result = Named(check);
    // Set for every other end, crashes and timeouts included, since the process did run then.
    result.ran = outcome.end != ChildOutcome::End::NotStarted;
    result.seconds = outcome.seconds;
    result.exitCode = outcome.exitCode;
    result.step = outcome.lastStep;
    result.stepMark = outcome.lastStepMark;
    result.notes = outcome.notes;
    // Copied whatever the end was, so a check that crashed late still shows the findings it had
    // sent before.
    result.findings = outcome.findings;
    result.renderTimes = outcome.renderTimes;
    // Worded to follow "crashed with ..." or "ended", and covers a process that ended before it
    // reported a step.
    const std::string step =
        outcome.lastStep.empty() ? "before its first step" : "at step \"" + outcome.lastStep + "\"";
    const std::string exitCode = "exit code " + std::to_string(outcome.exitCode);
    switch (outcome.end) {
    case ChildOutcome::End::NotStarted:
        result.status = CheckStatus::Fail;
        result.summary = outcome.problem;
        break;
    case ChildOutcome::End::Unfinished:
        // An early end counts as a crash unless lines the child did not send came in, which makes
        // it a failure. The mismatch, where there is one, is added to the summary.
        result.status = outcome.linesNotSent ? CheckStatus::Fail : CheckStatus::Crash;
        result.summary = outcome.mismatch.empty()
                             ? "ended without finishing, with " + exitCode + ", " + step
                             : "ended with " + exitCode + " " + step + ", " + outcome.mismatch;
        break;
    case ChildOutcome::End::Crashed:
        result.status = CheckStatus::Crash;
        result.summary = DescribeCrash(outcome) + " " + step;
        result.stack = outcome.stack;
        break;
    case ChildOutcome::End::Hung:
        result.status = CheckStatus::Hang;
        // The watchdog's line already names the call and its limit, so the step is not repeated
        // here; it is still in the result.
        result.summary = outcome.hang;
        break;
    case ChildOutcome::End::TimedOut:
        // The whole check ran out of time, not one call, but it has the same status as a hung
        // call. A limit of 60000 ms reads "60 s".
        result.status = CheckStatus::Hang;
        result.summary =
            "did not finish within " + std::to_string(limitMs / 1000) + " s, ended " + step;
        break;
    case ChildOutcome::End::Finished:
        FromLines(outcome, warningsFail, result);
        break;
    }
    return result;
}

// For a check whose process was not started on purpose: ran stays false, so seconds, exit code and
// step mean nothing. The reason also serves as the summary, so text reports show it.
CheckResult CheckNotRun(const CheckDefinition& check, CheckStatus status,
                        const std::string& reason) {
    CheckResult result = Named(check);
    result.status = status;
    result.reason = reason;
    result.summary = reason;
    return result;
}
