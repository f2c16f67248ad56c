#pragma once

#include <string>

#include "validate/ValidationRun.h"

// The run as one JSON document, for programs: the validator, the module, what the run was
// asked, each check with its status, findings and render times, and the verdict. Texts from
// the module that are not UTF-8 have their bad bytes replaced by U+FFFD.
std::string JsonReport(const ValidationRun& run);
