/*
 * Draws repeatable orders for lists of cases. DrawnOrder permutes plain indices, and CaseRuns
 * numbers every run of every round in one range, orders that range and splits each number back
 * into case and round.
 */
#include "validate/CaseOrder.h"

#include <utility>

#include "validate/SeededRandom.h"

namespace {

// Keeps the order's draws apart from the cases' own, which use the seed as it is.
constexpr std::uint64_t ORDER_SALT = 0x0D3E5EED5A17ull;

} // namespace

std::vector<std::size_t> DrawnOrder(std::size_t count, bool shuffle, std::uint64_t seed,
                                    std::uint64_t stream) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    if (!shuffle) {
        return order;
    }
    SeededRandom random = SeededRandom::ForCase(seed ^ ORDER_SALT, stream);
    // Swaps the last open place with one drawn from the first i, then closes it; the loop stops at
    // 1, where nothing is left to choose.
    for (std::size_t i = count; i > 1; --i) {
        const std::size_t j = random.Below(static_cast<std::uint32_t>(i));
        std::swap(order[i - 1], order[j]);
    }
    return order;
}

std::vector<CaseRun> CaseRuns(const CheckContext& context, std::size_t count, int list) {
    const int rounds = context.cases.repeat;
    // The check's number fills the upper half and the list the lower: check 2, list 1 gives
    // 0x200000001.
    const std::uint64_t stream =
        static_cast<std::uint64_t>(context.checkNumber) << 32 | static_cast<std::uint32_t>(list);
    std::vector<CaseRun> runs;
    runs.reserve(count * rounds);
    for (const std::size_t at :
         DrawnOrder(count * rounds, context.cases.shuffle, context.seed, stream)) {
        // With 3 cases, run 7 is case 1 in round 3. An empty list never gets here, so count is not
        // 0.
        runs.push_back({at % count, static_cast<int>(at / count) + 1});
    }
    return runs;
}

std::string RoundText(const CheckContext& context, const CaseRun& run) {
    return context.cases.repeat > 1 ? ", round " + std::to_string(run.round) : "";
}
