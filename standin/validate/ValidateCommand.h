#pragma once

#include <string>
#include <vector>

// standin-host validate, given the arguments after the command's name, in UTF-8: EXIT_DONE
// when every check passed or was skipped, EXIT_FAILED when one failed, EXIT_USAGE for a usage
// error.
int ValidateCommand(const std::vector<std::string>& arguments);
