#pragma once

#include <string>
#include <vector>

#include "standin/CrashStack.h"

// What one check found, in the form the text, JSON and JUnit reports all write it from.

// Where a step or a finding stood in a check's list of cases.
struct CaseMark {
    long long seededCase = -1; // the number of a seeded case, which its seed replays; else -1
    int round = 0;             // 1 to --repeat inside a list of cases; 0 outside one
};

struct Finding {
    enum class Kind { Failure, Warning };

    Kind kind = Kind::Failure;
    std::string what;
    // Both empty for a finding that is one text.
    std::string seen;
    std::string expected;
    CaseMark mark;
    // For a failing seeded case of the render check, the command that runs it alone.
    std::string replay;
};

// "what: seen X, expected Y", or what alone.
std::string FindingText(const Finding& finding);

// The render times of one class at one frame size, or over its seeded cases, whose frames vary.
struct RenderTime {
    int classIndex = 0;
    int width = 0; // 0 by 0 for the seeded cases
    int height = 0;
    int renders = 0;
    double medianSeconds = 0.0;
    double slowestSeconds = 0.0;
    long long slowestCase = -1; // of the seeded cases, the slowest one's number
};

// "64 x 48", or "seeded cases".
std::string RenderTimeFrames(const RenderTime& time);

enum class CheckStatus { Pass, Warn, Fail, Skip, Crash, Hang, NotRun };
constexpr CheckStatus ALL_STATUSES[] = {CheckStatus::Pass,  CheckStatus::Warn,  CheckStatus::Fail,
                                        CheckStatus::Skip,  CheckStatus::Crash, CheckStatus::Hang,
                                        CheckStatus::NotRun};

// "pass", "warn", "fail", "skip", "crash", "hang" or "not run": the same word in every report.
const char* StatusName(CheckStatus status);
// Whether the status makes the module not safe to load.
bool Fails(CheckStatus status);

struct CheckResult {
    int number = 0;
    std::string name;
    int level = 1; // the lowest --level that runs it
    CheckStatus status = CheckStatus::NotRun;
    // Whether the check's process ran: only then do seconds, exitCode and step hold.
    bool ran = false;
    double seconds = 0.0;
    unsigned long exitCode = 0;
    // The text report's words after the check's number and name, without the time.
    std::string summary;
    // Why a check with status skip or not run did not run; empty otherwise.
    std::string reason;
    // The last step the check's process reached, and its case.
    std::string step;
    CaseMark stepMark;
    std::vector<std::string> notes;
    std::vector<Finding> findings; // failures and warnings, in the order they came
    std::vector<RenderTime> renderTimes;
    // For status crash, the stack at the fault, innermost first, as the crash handler found it.
    std::vector<StackFrame> stack;
};
