#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "validate/CheckList.h"
#include "validate/CheckResult.h"

// A check that needs what an earlier check found broken is not run: it would only fail again,
// for the same reason. Each check waits only on checks before it in the table, so none waits
// in a circle.

// Why the check is not run, as "waits on check 2 load, which failed", when a check it waits on
// (or one that check waits on in turn) failed, crashed or hung among the results so far; empty
// when it may run.
std::string WaitedOnFailure(const CheckDefinition& check, const std::vector<CheckResult>& results);

// The order in which the checks run: the table's, or with shuffle one drawn from the seed in
// which each check still comes after the checks it waits on.
std::vector<std::size_t> CheckRunOrder(const std::vector<CheckDefinition>& checks, bool shuffle,
                                       std::uint64_t seed);
