#pragma once

#include <cstdint>
#include <string>

#include "validate/CheckList.h"
#include "validate/ChildReport.h"

// Runs the check in a child process of this program and waits, at most the check's limit times
// the rounds of --repeat. hostFolder is a host installation's folder, recordFolder the folder
// of --record or --compare; either may be empty.
ChildOutcome RunCheckInChild(const CheckDefinition& check, const std::string& module, int level,
                             std::uint64_t seed, const CaseSettings& cases,
                             const std::string& hostFolder, const CaseRequest& request,
                             const std::string& recordFolder = "");
// That limit.
ULONGLONG CheckTimeLimitMs(const CheckDefinition& check, const CaseSettings& cases);
