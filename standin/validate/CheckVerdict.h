#pragma once

#include <string>

#include "validate/CheckList.h"
#include "validate/CheckResult.h"
#include "validate/ChildReport.h"

// The result of a check whose process ran, from how it ended. Only a process that finished
// (ChildReport's rule) gives pass, warn, fail or skip by its own lines; one that ended without
// finishing crashed, whatever its exit code, unless lines it did not send came in, which fails
// it; a call that never returned, or a check past its time limit, hung. A crash keeps the
// stack its crash handler sent. With warningsFail a warning fails the check.
CheckResult CheckResultOf(const CheckDefinition& check, const ChildOutcome& outcome,
                          bool warningsFail, unsigned long long limitMs);

// The result of a check that did not run, with status skip or not run and the reason.
CheckResult CheckNotRun(const CheckDefinition& check, CheckStatus status,
                        const std::string& reason);
