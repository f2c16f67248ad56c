#pragma once

#include <string>
#include <vector>

// standin-host validate, given the arguments after the command's name, in UTF-8: EXIT_DONE
// when no check failed, crashed or hung, EXIT_FAILED when one did, EXIT_USAGE for a usage
// error or a report file that cannot be written.
int ValidateCommand(const std::vector<std::string>& arguments);
