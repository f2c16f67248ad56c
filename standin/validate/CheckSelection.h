#pragma once

#include <string>
#include <vector>

#include "validate/CheckList.h"

// Which checks a run leaves out, and why.
struct CheckSelection {
    int level = 3;
    std::vector<int> only; // check numbers; empty: every check
    std::vector<int> skip;
    bool oneCase = false; // --case: the render check alone
};

// The checks a comma-separated list names, by name or number, in the list's order; false, with
// the problem in the option's name, for an empty item or one that names no check.
bool ReadCheckNames(const std::string& option, const std::string& list, std::vector<int>& numbers,
                    std::string& problem);

// Why the check does not run: "left out by --skip", "left out: --only names other checks",
// "left out by --case" or "from level 4"; empty when it runs.
std::string LeftOutBecause(const CheckDefinition& check, const CheckSelection& selection);

// The names of the checks numbered.
std::vector<std::string> CheckNames(const std::vector<int>& numbers);
