#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "validate/CheckList.h"

// How a check's child process went, from its events and its end.
struct ChildOutcome {
    enum class End { Finished, Crashed, Hung, TimedOut, NotStarted };

    End end = End::NotStarted;
    DWORD exitCode = 0;
    std::string lastStep;
    std::string crash; // the crash event's text
    std::string hang;  // the hung call
    std::vector<std::string> notes;
    std::vector<std::string> findings;
    std::vector<std::string> skips;
    double seconds = 0.0;
};

// Runs the check in a child process of this program and waits, at most the check's limit.
ChildOutcome RunCheckInChild(const CheckDefinition& check, const std::string& module, int level,
                             std::uint64_t seed);
