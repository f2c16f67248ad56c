#pragma once

#include <string>

// The folder of the running program, where the plug-ins are looked for unless told otherwise.
std::string ProgramFolder();
