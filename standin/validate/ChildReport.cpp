/*
 * Turns the text lines of a check's child process into a ChildOutcome. Take sorts each line by its
 * first word, stores its content and counts it; Outcome then weighs the last done line, the exit
 * code and the time limit against what was gathered to say how the child ended. The two share the
 * gathered lines, the tallies of what arrived and whether the last line was a done line with the
 * token, so Outcome belongs after the last Take. It works on a copy and leaves the gathered state
 * as it was.
 */
#include "validate/ChildReport.h"

#include <cstdio>
#include <cstdlib>

#include "validate/CrashFrames.h"

namespace {

// The tallies and token of a line in DoneLine's form; false for any other line.
bool ReadDoneLine(const std::string& line, LineTallies& sent, std::string& token) {
    // One byte more than the 64 characters %64s may store, for the terminating null.
    char text[65] = {};
    if (std::sscanf(line.c_str(),
                    "done step %d note %d warn %d fail %d skip %d time %d crash %d frame %d "
                    "hang %d token %64s",
                    &sent.steps, &sent.notes, &sent.warns, &sent.fails, &sent.skips, &sent.times,
                    &sent.crashes, &sent.frames, &sent.hangs, text) != 10) {
        return false;
    }
    token = text;
    // sscanf is loose about white space and ignores whatever follows the token, so the line is
    // built again from the values read and must match exactly. A line with more text after its
    // token also scans as ten items, but fails here.
    return DoneLine(sent, token) == line;
}

std::string TalliesText(const LineTallies& sent, const LineTallies& arrived) {
    const auto list = [](const LineTallies& tallies) {
        return std::to_string(tallies.steps) + " step, " + std::to_string(tallies.notes) +
               " note, " + std::to_string(tallies.warns) + " warn, " +
               std::to_string(tallies.fails) + " fail, " + std::to_string(tallies.skips) +
               " skip, " + std::to_string(tallies.times) + " time, " +
               std::to_string(tallies.crashes) + " crash, " + std::to_string(tallies.frames) +
               " frame and " + std::to_string(tallies.hangs) + " hang lines";
    };
    return "it sent " + list(sent) + ", and " + list(arrived) + " arrived";
}

// A text that does not begin with a number gives 0 rather than an error.
long long Whole(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Fields from CASE on, as CheckReporter writes them; none for a line written otherwise.
CaseMark MarkAt(const std::vector<std::string>& fields, std::size_t at) {
    // The mark must be the last two fields: with at 1 the line needs three fields, with at 3 it
    // needs five. Otherwise the mark keeps its defaults.
    CaseMark mark;
    if (fields.size() == at + 2) {
        mark.seededCase = Whole(fields[at]);
        mark.round = static_cast<int>(Whole(fields[at + 1]));
    }
    return mark;
}

// A warn or fail line's finding; a text of another form is the finding's what, whole.
Finding FindingOf(Finding::Kind kind, const std::string& text) {
    const std::vector<std::string> fields = ReportFields(text);
    Finding finding;
    finding.kind = kind;
    if (fields.size() != 5) {
        finding.what = text;
        return finding;
    }
    finding.what = fields[0];
    finding.seen = fields[1];
    finding.expected = fields[2];
    finding.mark = MarkAt(fields, 3);
    return finding;
}

// A time line's render times; false for a line of another form, which is still counted.
bool ReadRenderTime(const std::vector<std::string>& fields, RenderTime& time) {
    if (fields.size() != 7) {
        return false;
    }
    time.classIndex = static_cast<int>(Whole(fields[0]));
    time.width = static_cast<int>(Whole(fields[1]));
    time.height = static_cast<int>(Whole(fields[2]));
    time.renders = static_cast<int>(Whole(fields[3]));
    time.medianSeconds = std::strtod(fields[4].c_str(), nullptr);
    time.slowestSeconds = std::strtod(fields[5].c_str(), nullptr);
    time.slowestCase = Whole(fields[6]);
    return true;
}

} // namespace

int ChildOutcome::Failures() const {
    int failures = 0;
    for (const Finding& finding : findings) {
        // The comparison adds 1 for a failure and 0 for a warning.
        failures += finding.kind == Finding::Kind::Failure;
    }
    return failures;
}

ChildReport::ChildReport(std::string token) : token(std::move(token)) {}

void ChildReport::Take(const std::string& line) {
    const std::size_t space = line.find(' ');
    // Without a space, find gives npos, so the whole line is the kind and the text is empty.
    const std::string kind = line.substr(0, space);
    const std::string text = space == std::string::npos ? "" : line.substr(space + 1);
    // Cleared for every line, even one of no kind, so anything that arrives after the done line
    // means the child no longer counts as finished.
    doneLast = false;
    LineTallies sent;
    std::string sentToken;
    if (kind == "step") {
        ++received.steps;
        const std::vector<std::string> fields = ReportFields(text);
        lines.lastStep = fields.size() == 3 ? fields[0] : text;
        lines.lastStepMark = MarkAt(fields, 1);
    } else if (kind == "note") {
        ++received.notes;
        lines.notes.push_back(text);
    } else if (kind == "warn") {
        ++received.warns;
        lines.findings.push_back(FindingOf(Finding::Kind::Warning, text));
    } else if (kind == "fail") {
        ++received.fails;
        lines.findings.push_back(FindingOf(Finding::Kind::Failure, text));
    } else if (kind == "skip") {
        ++received.skips;
        lines.skips.push_back(text);
    } else if (kind == "time") {
        ++received.times;
        RenderTime time;
        if (ReadRenderTime(ReportFields(text), time)) {
            lines.renderTimes.push_back(time);
        }
    } else if (kind == "crash") {
        ++received.crashes;
        lines.crash = text;
        // The frames that follow are this crash's.
        lines.stack.clear();
    } else if (kind == "frame") {
        ++received.frames;
        StackFrame frame;
        // A frame line is counted above even when it is dropped here, for want of a crash line,
        // for room or for its form, since the tallies compare lines and not the frames kept.
        if (!lines.crash.empty() && lines.stack.size() < CRASH_STACK_FRAMES &&
            ReadFrameLine(text, frame)) {
            lines.stack.push_back(frame);
        }
    } else if (kind == "hang") {
        ++received.hangs;
        lines.hang = text;
    } else if (ReadDoneLine(line, sent, sentToken) && sentToken == token) {
        // The child's own line; lines it did not send may have come in before it.
        doneLast = true;
        // The done line itself is in neither tally. If it says fail 0 but one fail line arrived,
        // the two differ, and the mismatch text lists both sets of counts.
        lines.linesNotSent = !(sent == received);
        lines.mismatch = lines.linesNotSent
                             ? "but lines it did not send came in: " + TalliesText(sent, received)
                             : "";
    }
}

ChildOutcome ChildReport::Outcome(DWORD exitCode, bool timedOut) const {
    ChildOutcome outcome = lines;
    outcome.exitCode = exitCode;
    // The exit code that agrees with the lines. Two failures and a warning call for 1, a warning
    // alone for 0.
    const DWORD reportedExit = lines.Failures() == 0 ? 0 : 1;
    const bool finishedAsReported = doneLast && exitCode == reportedExit;
    // Tested first because RunCheckInChild ends a late child with exit code 1, which would
    // otherwise agree with a child that had reported failures and its done line and then failed to
    // exit.
    if (timedOut) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (finishedAsReported && !lines.linesNotSent) {
        outcome.end = ChildOutcome::End::Finished;
    } else if (finishedAsReported) {
        // Its own done line ended it, after lines it did not send: a planted crash line, say.
        outcome.end = ChildOutcome::End::Unfinished;
    } else if (!lines.crash.empty() || exitCode >= 0xC0000000u) {
        // Exit codes from 0xC0000000 up are Windows' error statuses, such as 0xC0000005 for an
        // access violation, so a crash is recognised even when no crash line got through.
        outcome.end = ChildOutcome::End::Crashed;
    } else if (!lines.hang.empty()) {
        outcome.end = ChildOutcome::End::Hung;
    } else {
        outcome.end = ChildOutcome::End::Unfinished;
        // With a matching done line last, only the exit code can have led here: for example, no
        // failures reported and then exit code 3.
        if (doneLast && !lines.linesNotSent) {
            outcome.mismatch = "after it had reported that it finished";
        }
    }
    return outcome;
}
