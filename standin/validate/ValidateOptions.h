#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin/ProgramOutput.h"
#include "validate/CheckContext.h"
#include "validate/CheckSelection.h"

struct ValidateOptions {
    std::string module;
    CheckSelection selection; // the level and --only, --skip
    std::string log;
    std::string json;
    std::string junit;
    std::string hostDir; // a host installation's program folder, as given
    std::string record;  // --record's folder, as given
    std::string compare; // --compare's folder, as given
    bool seedGiven = false;
    std::uint64_t seed = 0;
    CaseSettings cases;
    CaseRequest request; // --case, and --artefacts as given
    bool warningsFail = false;
    bool list = false;
    bool help = false;
};

// False, with the offending argument named in problem, for a usage error. --opt=value works
// as --opt value. No module is needed with --list or --help.
bool ReadValidateOptions(const std::vector<std::string>& arguments, ValidateOptions& options,
                         std::string& problem);

void PrintValidateUsage(Channel channel);
// Every check: number, name, level and what it looks at, one line each.
void PrintCheckList(Channel channel);

// The most --repeat takes: beyond it a run at level 5 would take hours.
constexpr int MOST_REPEATS = 100;
