#pragma once

#include <map>
#include <string>
#include <vector>

#include "program/Commands.h"

// A command's arguments by the usual rules: "--name value" or "--name=value" for each option
// the command knows, anything else not starting with "-" in order, and "--" before arguments
// that do start with one.
struct CommandOptions {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;

    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::string Value(const std::string& name, const std::string& otherwise) const;
};

// False, with the argument at fault named in problem, for an unknown option, an option
// without its value or given twice, and more positional arguments than maxPositional.
bool ReadCommandOptions(const Arguments& arguments, const std::vector<std::string>& known,
                        std::size_t maxPositional, CommandOptions& options, std::string& problem);
