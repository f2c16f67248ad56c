#pragma once

#include <string>
#include <vector>

#include "validate/ChildRun.h"

// The report's lines for one check that ran: its one-line result, then each finding.
std::vector<std::string> ReportLines(const CheckDefinition& check, const ChildOutcome& outcome);
// Whether the check counts as passed (a skip does).
bool Passed(const ChildOutcome& outcome);
bool Skipped(const ChildOutcome& outcome);
// A time as the report gives it, such as "13.2 s".
std::string Seconds(double seconds);
