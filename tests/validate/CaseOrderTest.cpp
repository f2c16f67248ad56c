// The order --repeat and --shuffle give a check's cases: every case runs in every round, and
// the order comes from the seed alone.
#include <gtest/gtest.h>

#include <set>

#include "validate/CaseOrder.h"

namespace {

// One way of asking for a check's cases; the parameter of the CaseOrdering tests and the input of
// Runs.
struct Ordering {
    std::size_t count;
    int repeat;
    bool shuffle;
    std::uint64_t seed;
};

// GoogleTest finds this by argument-dependent lookup and names the parameter with it in its
// messages.
void PrintTo(const Ordering& ordering, std::ostream* out) {
    *out << ordering.count << " cases, " << ordering.repeat << " rounds"
         << (ordering.shuffle ? ", shuffled" : "") << ", seed " << ordering.seed;
}

// Asks CaseRuns for the order alone; no case is run. The reporter and the watchdog are there to
// fill the context and end with this call.
std::vector<CaseRun> Runs(const Ordering& ordering, int checkNumber, int list) {
    CheckReporter report;
    CallWatchdog watchdog;
    CheckContext context = {"module.flt",
                            checkNumber,
                            3,
                            ordering.seed,
                            {ordering.repeat, ordering.shuffle},
                            report,
                            watchdog,
                            "",
                            {},
                            ""};
    return CaseRuns(context, ordering.count, list);
}

// DrawsTheOrderFromTheSeed picks entries 4, 5 and 6 by position, so a new entry belongs at the
// end. The single shuffled case stays out of that test: one case in one round has only one order.
const Ordering ORDERINGS[] = {
    {1, 1, false, 7},  {113, 1, false, 7}, {113, 3, false, 7},   {1, 1, true, 7},
    {113, 1, true, 7}, {113, 3, true, 7},  {10028, 2, true, 42},
};

class CaseOrdering : public ::testing::TestWithParam<Ordering> {};

TEST_P(CaseOrdering, RunsEachCaseOncePerRound) {
    const Ordering& ordering = GetParam();
    const std::vector<CaseRun> runs = Runs(ordering, 5, 0);
    // 113 cases in 3 rounds make 339 runs.
    ASSERT_EQ(runs.size(), ordering.count * ordering.repeat);
    std::set<std::pair<std::size_t, int>> seen;
    for (const CaseRun& run : runs) {
        EXPECT_LT(run.index, ordering.count);
        EXPECT_GE(run.round, 1);
        EXPECT_LE(run.round, ordering.repeat);
        seen.insert({run.index, run.round});
    }
    // With the size and both ranges checked above, no repeated pair also means that none is
    // missing: 339 different pairs fill all 113 x 3 places.
    EXPECT_EQ(seen.size(), runs.size()) << "a case ran twice in one round";
}

INSTANTIATE_TEST_SUITE_P(Lists, CaseOrdering, ::testing::ValuesIn(ORDERINGS));

// Without --shuffle the list's own order, round after round.
TEST(CaseOrder, KeepsTheListsOrderUnlessShuffled) {
    for (const Ordering& ordering : ORDERINGS) {
        if (ordering.shuffle) {
            continue;
        }
        const std::vector<CaseRun> runs = Runs(ordering, 5, 0);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // With 113 cases, run 115 is case 2 of round 2: 115 % 113 = 2 and 115 / 113 + 1 = 2.
            EXPECT_EQ(runs[i].index, i % ordering.count);
            EXPECT_EQ(runs[i].round, static_cast<int>(i / ordering.count) + 1);
        }
    }
}

// Standard pairs bring the comparison that EXPECT_EQ and EXPECT_NE need for whole orders.
std::vector<std::pair<std::size_t, int>> Pairs(const std::vector<CaseRun>& runs) {
    std::vector<std::pair<std::size_t, int>> pairs;
    for (const CaseRun& run : runs) {
        pairs.emplace_back(run.index, run.round);
    }
    return pairs;
}

// The same seed draws the same order; another seed, another check or another list of the same
// check, another order.
TEST(CaseOrder, DrawsTheOrderFromTheSeed) {
    for (const Ordering& ordering : {ORDERINGS[4], ORDERINGS[5], ORDERINGS[6]}) {
        const auto first = Pairs(Runs(ordering, 5, 0));
        EXPECT_EQ(first, Pairs(Runs(ordering, 5, 0)));
        Ordering reseeded = ordering;
        reseeded.seed += 1;
        EXPECT_NE(first, Pairs(Runs(reseeded, 5, 0)));
        // Same seed and cases, but check 4 instead of 5, then list 1 instead of 0.
        EXPECT_NE(first, Pairs(Runs(ordering, 4, 0)));
        EXPECT_NE(first, Pairs(Runs(ordering, 5, 1)));
        Ordering unshuffled = ordering;
        unshuffled.shuffle = false;
        // A shuffle that left the list's order as it was would pass the comparisons of equal
        // seeds, but not this one.
        EXPECT_NE(first, Pairs(Runs(unshuffled, 5, 0)));
    }
}

} // namespace
