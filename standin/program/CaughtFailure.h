#pragma once

#include <functional>
#include <string>

// Runs a command so that nothing it throws leaves the program: memory that runs out, or any
// other exception, becomes one line in problem and EXIT_FAILED. problem stays empty when the
// command returned.
int RunCaught(const std::function<int()>& run, std::string& problem);
