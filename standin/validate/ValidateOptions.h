#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin/ProgramOutput.h"

struct ValidateOptions {
    std::string module;
    int level = 3;
    std::string log;
    std::string hostDir;
    bool seedGiven = false;
    std::uint64_t seed = 0;
    bool help = false;
};

// False, with the offending argument named in problem, for a usage error. --opt=value works
// as --opt value.
bool ReadValidateOptions(const std::vector<std::string>& arguments, ValidateOptions& options,
                         std::string& problem);

void PrintValidateUsage(Channel channel);
