#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "validate/CheckContext.h"

// One run of a case: its index in the check's list and the round of --repeat, from 1.
struct CaseRun {
    std::size_t index;
    int round;
};

// The runs of a list of count cases: each case --repeat times, round by round in the list's
// order, or, with --shuffle, all runs in one order drawn from the seed, the check's number and
// the list (a check with several lists, one per class say, numbers them), so that the same
// seed runs them in the same order again.
std::vector<CaseRun> CaseRuns(const CheckContext& context, std::size_t count, int list);

// ", round 2" when --repeat runs cases more than once, for a step's name; else empty.
std::string RoundText(const CheckContext& context, const CaseRun& run);

// The order in which count items are taken: 0 to count - 1, or with shuffle an order drawn
// from the seed and stream. The checks' own order is stream 0; CaseRuns uses the others.
std::vector<std::size_t> DrawnOrder(std::size_t count, bool shuffle, std::uint64_t seed,
                                    std::uint64_t stream);
