#pragma once

#include <string>
#include <vector>

#include "validate/ValidationRun.h"

// The report a person reads, written as the run goes: the header, each check's lines as it
// ends, and the result line.

// The module, its size and hash, the validator, the level, the seed, how cases are run and
// the host folder.
std::vector<std::string> HeaderLines(const ValidationRun& run);
// "[pass] 5 render: ... (2.6 s)" and below it, indented, a crash's stack frames, each finding
// (a failing seeded case's followed by the command that replays it) and each render time.
std::vector<std::string> CheckLines(const CheckResult& result);
// "result: safe to load - 7 pass, 0 warn, ... (9.4 s)".
std::string ResultLine(const ValidationRun& run);

// A time as the report gives it, such as "13.2 s".
std::string Seconds(double seconds);
// A short time in a readable unit: "1.8 µs", "12.40 ms", "1.25 s".
std::string Duration(double seconds);
// "[pass]", "[FAIL]", "[not run]": the status, failing ones in capitals.
std::string StatusMark(CheckStatus status);
