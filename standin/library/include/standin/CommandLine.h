#pragma once

#include <string>
#include <vector>

// One argument as a program's command line carries it, so that the program's start-up reads
// it back unchanged: quoted, with its quotes escaped and the backslashes before them, and
// before the closing quote, doubled.
std::string QuotedArgument(const std::string& argument);

// The program, then each argument, quoted, separated by blanks.
std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments);
