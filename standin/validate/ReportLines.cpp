#include "validate/ReportLines.h"

#include <cstdio>
#include <cstdlib>

#include "validate/CheckReporter.h"

namespace {

const char* ExceptionName(unsigned long code) {
    switch (code) {
    case 0xC0000005:
        return "access violation";
    case 0xC000001D:
        return "illegal instruction";
    case 0xC00000FD:
        return "stack overflow";
    case 0xC0000094:
        return "integer division by zero";
    case 0xC0000095:
        return "integer overflow";
    case 0xC0000096:
        return "privileged instruction";
    case 0xC000008C:
        return "array bounds exceeded";
    case 0xC000008E:
        return "floating-point division by zero";
    case 0xC0000090:
        return "floating-point invalid operation";
    case 0xC0000091:
        return "floating-point overflow";
    case 0xC0000374:
        return "heap corruption";
    case 0xC0000409:
        return "stack buffer overrun";
    case 0x80000003:
        return "breakpoint";
    default:
        return "exception";
    }
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += (joined.empty() ? "" : "; ") + part;
    }
    return joined;
}

// "0xC0000005 reading 0x00000000 in X.flt+0x12" -> the code named, the rest as it came.
std::string DescribeCrash(const ChildOutcome& outcome) {
    std::string text = outcome.crash;
    unsigned long code = outcome.exitCode;
    if (!text.empty()) {
        code = std::strtoul(text.c_str(), nullptr, 16);
    } else {
        text = Hex(code);
    }
    const std::size_t space = text.find(' ');
    const std::string hex = text.substr(0, space);
    const std::string detail = space == std::string::npos ? "" : ", " + text.substr(space + 1);
    return "crashed with " + hex + " (" + ExceptionName(code) + detail + ")";
}

} // namespace

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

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
    const std::string step =
        outcome.lastStep.empty() ? "before its first step" : "at step \"" + outcome.lastStep + "\"";
    const std::string exitCode = "exit code " + std::to_string(outcome.exitCode);
    std::vector<std::string> lines;
    switch (outcome.end) {
    case ChildOutcome::End::NotStarted:
        lines.push_back("[FAIL] " + title + ": " + outcome.problem);
        break;
    case ChildOutcome::End::Unfinished:
        lines.push_back("[FAIL] " + title + ": " +
                        (outcome.mismatch.empty()
                             ? "ended without finishing, with " + exitCode + ", " + step
                             : "ended with " + exitCode + " " + step + ", " + outcome.mismatch) +
                        time);
        break;
    case ChildOutcome::End::Crashed:
        lines.push_back("[FAIL] " + title + ": " + DescribeCrash(outcome) + " " + step + time);
        break;
    case ChildOutcome::End::Hung:
        lines.push_back("[FAIL] " + title + ": " + outcome.hang + time);
        break;
    case ChildOutcome::End::TimedOut:
        lines.push_back("[FAIL] " + title + ": did not finish within " +
                        std::to_string(check.timeLimitMs / 1000) + " s, ended " + step);
        break;
    case ChildOutcome::End::Finished:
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
    for (const std::string& finding : outcome.findings) {
        lines.push_back("       " + finding);
    }
    return lines;
}
