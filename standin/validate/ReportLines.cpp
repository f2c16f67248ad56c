/*
 * Turns how a check's child process ended into the text lines of the report. ReportLines picks a
 * headline by the kind of end and adds the findings below it, while Skipped and Passed decide what
 * a finished check counts as. Nothing is printed here; the lines are returned.
 */
#include "validate/ReportLines.h"

#include <cstdio>

#include "standin/ExceptionText.h"
#include "validate/CheckReporter.h"
#include "validate/CrashFrames.h"

namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        // The separator goes before a part, and only once there is text: "a" and "b" give "a; b".
        joined += (joined.empty() ? "" : "; ") + part;
    }
    return joined;
}

// What the crash line described, or what the exit code alone tells.
std::string DescribeCrash(const ChildOutcome& outcome) {
    // The crash line is preferred, as the exit code can give no more than a number and its name.
    if (!outcome.crash.empty()) {
        return "crashed with " + outcome.crash;
    }
    return "crashed with " + Hex(outcome.exitCode) + " (" + ExceptionName(outcome.exitCode) + ")";
}

} // namespace

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// A finding or a nonzero exit code outweighs a skip. What is skipped here also satisfies Passed,
// so a caller that tells the two apart must ask this first.
bool Skipped(const ChildOutcome& outcome) {
    return outcome.end == ChildOutcome::End::Finished && outcome.exitCode == 0 &&
           outcome.findings.empty() && !outcome.skips.empty();
}

bool Passed(const ChildOutcome& outcome) {
    return outcome.end == ChildOutcome::End::Finished && outcome.exitCode == 0 &&
           outcome.findings.empty();
}

std::vector<std::string> ReportLines(const CheckDefinition& check, const ChildOutcome& outcome) {
    const std::string title = std::to_string(check.number) + " " + check.name;
    const std::string time = " (" + Seconds(outcome.seconds) + ")";
    // An empty last step means the child ended before it reported one.
    const std::string step =
        outcome.lastStep.empty() ? "before its first step" : "at step \"" + outcome.lastStep + "\"";
    const std::string exitCode = "exit code " + std::to_string(outcome.exitCode);
    std::vector<std::string> lines;
    switch (outcome.end) {
    case ChildOutcome::End::NotStarted:
        lines.push_back("[FAIL] " + title + ": " + outcome.problem);
        break;
    case ChildOutcome::End::Unfinished:
        // A mismatch, when there is one, takes the place of the plain words about not finishing.
        lines.push_back("[FAIL] " + title + ": " +
                        (outcome.mismatch.empty()
                             ? "ended without finishing, with " + exitCode + ", " + step
                             : "ended with " + exitCode + " " + step + ", " + outcome.mismatch) +
                        time);
        break;
    case ChildOutcome::End::Crashed:
        lines.push_back("[FAIL] " + title + ": " + DescribeCrash(outcome) + " " + step + time);
        for (const std::string& frame : StackReportLines(outcome.stack)) {
            lines.push_back(frame);
        }
        break;
    case ChildOutcome::End::Hung:
        // The step is left out here: the hang text stands alone.
        lines.push_back("[FAIL] " + title + ": " + outcome.hang + time);
        break;
    case ChildOutcome::End::TimedOut:
        // Whole seconds, so 90500 ms reads as 90 s. The time taken is left out, since the limit
        // tells it.
        lines.push_back("[FAIL] " + title + ": did not finish within " +
                        std::to_string(check.timeLimitMs / 1000) + " s, ended " + step);
        break;
    case ChildOutcome::End::Finished:
        // Asked before Passed, which would also accept a skipped check and print it as a pass.
        if (Skipped(outcome)) {
            lines.push_back("[skip] " + title + ": " + Joined(outcome.skips));
        } else if (Passed(outcome)) {
            lines.push_back("[pass] " + title + ": " + Joined(outcome.notes) + time);
        } else {
            const std::size_t count = outcome.findings.size();
            lines.push_back("[FAIL] " + title + ": " + std::to_string(count) +
                            (count == 1 ? " finding" : " findings") + time);
        }
        break;
    }
    // Listed after every kind of end, so findings made before a crash or a hang are not lost. The
    // seven spaces match the width of "[FAIL] ", which puts them under the title.
    for (const std::string& finding : outcome.findings) {
        lines.push_back("       " + finding);
    }
    return lines;
}
