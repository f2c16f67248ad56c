#pragma once

#include <string>

// Why a window of the program could not open, for a person: under Wine a window needs an X
// display, named by DISPLAY.
std::string DisplayNeeded(const std::string& what);
