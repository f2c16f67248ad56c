#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "standin/CrashStack.h"
#include "validate/CheckReporter.h"

// How a check's child process went, from its lines and its end.
struct ChildOutcome {
    enum class End { Finished, Unfinished, Crashed, Hung, TimedOut, NotStarted };

    End end = End::NotStarted;
    DWORD exitCode = 0;
    std::string lastStep;
    CaseMark lastStepMark;
    std::string crash;         // the crash line's description of the exception
    std::string hang;          // the hung call
    std::string mismatch;      // for a done line that carried the token but did not add up
    bool linesNotSent = false; // lines it did not send came in before its done line
    std::string problem;       // why the child did not start
    std::vector<std::string> notes;
    std::vector<Finding> findings; // failures and warnings, in the order they came
    std::vector<std::string> skips;
    std::vector<RenderTime> renderTimes;
    // The frame lines under the last crash line, innermost first.
    std::vector<StackFrame> stack;
    double seconds = 0.0;

    int Failures() const;
};

// A check's child's lines, read as they arrive, and the verdict on how it ended. The check
// finished only when the last line is the child's done line, with the token that only the
// child was given and tallies that match the lines before it, and the child then exited with
// 0, or with 1 after failures. Lines of no kind (a module's own output) take no part.
class ChildReport {
public:
    explicit ChildReport(std::string token);

    void Take(const std::string& line);
    ChildOutcome Outcome(DWORD exitCode, bool timedOut) const;

private:
    std::string token;
    LineTallies received;
    bool doneLast = false; // the last line is a done line with the token, adding up or not
    ChildOutcome lines;
};
