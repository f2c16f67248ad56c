#pragma once

#include <string>

#include "validate/ValidationRun.h"

// The run as the JUnit XML that CI systems read: one test suite for the module, with the run's
// settings as properties, and one test case per check. A check that failed carries a failure
// with its findings; one that crashed or hung, an error, a crash's with its stack; one skipped
// or not run, skipped with its reason. Every test case's output holds its summary, warnings and
// render times.
std::string JunitReport(const ValidationRun& run);
