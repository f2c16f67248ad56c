#pragma once

#include <string>

// The running program's file, and its folder, which holds the host's libraries.
std::string RunningProgramPath();
std::string RunningProgramFolder();
