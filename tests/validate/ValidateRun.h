#pragma once

#include <string>
#include <vector>

#include "tests/support/HostProgram.h"

// A run of standin-host validate and the lines it printed.
struct ValidateRun {
    int exitCode;
    std::vector<std::string> lines;
    std::string err;
};

inline ValidateRun RunValidate(const std::vector<std::string>& arguments,
                               const std::string& folder) {
    std::vector<std::string> command = {"validate"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const HostRun run = RunHost(command, folder);
    return {run.exitCode, Lines(run.out), run.err};
}

// The report line of a check by its number, such as "[pass] 5 render: ..." or
// "[not run] 6 dialogs: ..."; empty if none.
inline std::string CheckLine(const ValidateRun& run, int number) {
    const std::string mark = "] " + std::to_string(number) + " ";
    for (const std::string& line : run.lines) {
        const std::size_t close = line.find(']');
        if (!line.empty() && line[0] == '[' && close != std::string::npos &&
            line.compare(close, mark.size(), mark) == 0) {
            return line;
        }
    }
    return "";
}

// The folder of the modules built broken for the validator to catch.
inline std::string FixturePath(const std::string& name) {
    return TestProgramFolder() + "\\..\\validate-fixtures\\" + name + ".flt";
}
