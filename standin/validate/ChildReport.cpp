#include "validate/ChildReport.h"

#include <cstdio>

#include "validate/CrashFrames.h"

namespace {

// The tallies and token of a line in DoneLine's form; false for any other line.
bool ReadDoneLine(const std::string& line, LineTallies& sent, std::string& token) {
    char text[65] = {};
    if (std::sscanf(line.c_str(), "done step %d note %d fail %d skip %d token %64s", &sent.steps,
                    &sent.notes, &sent.fails, &sent.skips, text) != 5) {
        return false;
    }
    token = text;
    return DoneLine(sent, token) == line;
}

std::string TalliesText(const LineTallies& sent, const LineTallies& arrived) {
    return "it sent " + std::to_string(sent.steps) + " step, " + std::to_string(sent.notes) +
           " note, " + std::to_string(sent.fails) + " fail and " + std::to_string(sent.skips) +
           " skip lines, and " + std::to_string(arrived.steps) + ", " +
           std::to_string(arrived.notes) + ", " + std::to_string(arrived.fails) + " and " +
           std::to_string(arrived.skips) + " arrived";
}

} // namespace

ChildReport::ChildReport(std::string token) : token(std::move(token)) {}

void ChildReport::Take(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string text = space == std::string::npos ? "" : line.substr(space + 1);
    lastIsDone = false;
    LineTallies sent;
    std::string sentToken;
    if (kind == "step") {
        ++received.steps;
        lines.lastStep = text;
    } else if (kind == "note") {
        ++received.notes;
        lines.notes.push_back(text);
    } else if (kind == "fail") {
        ++received.fails;
        lines.findings.push_back(text);
    } else if (kind == "skip") {
        ++received.skips;
        lines.skips.push_back(text);
    } else if (kind == "crash") {
        lines.crash = text;
    } else if (kind == "frame" && !lines.crash.empty() && lines.stack.size() < CRASH_STACK_FRAMES) {
        StackFrame frame;
        if (ReadFrameLine(text, frame)) {
            lines.stack.push_back(frame);
        }
    } else if (kind == "hang") {
        lines.hang = text;
    } else if (ReadDoneLine(line, sent, sentToken) && sentToken == token) {
        // The child's own line; lines it did not send may have come in before it.
        lastIsDone = sent == received;
        lines.mismatch =
            lastIsDone ? "" : "but lines it did not send came in: " + TalliesText(sent, received);
    }
}

ChildOutcome ChildReport::Outcome(DWORD exitCode, bool timedOut) const {
    ChildOutcome outcome = lines;
    outcome.exitCode = exitCode;
    const DWORD reportedExit = lines.findings.empty() ? 0 : 1;
    if (timedOut) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (lastIsDone && exitCode == reportedExit) {
        outcome.end = ChildOutcome::End::Finished;
    } else if (!lines.crash.empty() || exitCode >= 0xC0000000u) {
        outcome.end = ChildOutcome::End::Crashed;
    } else if (!lines.hang.empty()) {
        outcome.end = ChildOutcome::End::Hung;
    } else {
        outcome.end = ChildOutcome::End::Unfinished;
        if (lastIsDone) {
            outcome.mismatch = "after it had reported that it finished";
        }
    }
    return outcome;
}
