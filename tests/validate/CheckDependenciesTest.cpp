// The rule that leaves a check not run when a check it waits on failed, and the order that
// keeps every check after the checks it waits on, shuffled or not.
#include <gtest/gtest.h>

#include <set>

#include "validate/CheckDependencies.h"

namespace {

const CheckDefinition& Check(int number) {
    return CheckList()[static_cast<std::size_t>(number - 1)];
}

CheckResult Result(int number, CheckStatus status) {
    CheckResult result;
    result.number = number;
    result.name = Check(number).name;
    result.status = status;
    return result;
}

// The rule follows what a check waits on without keeping a path, and the run order places a
// check only once all it waits on are placed: neither would end on a table that waits in a
// circle, or on a check that is not in it.
TEST(CheckTable, EachCheckWaitsOnlyOnChecksBeforeIt) {
    std::set<int> before;
    for (const CheckDefinition& check : CheckList()) {
        for (const int waited : check.waitsOn) {
            EXPECT_EQ(before.count(waited), 1u)
                << "check " << check.number << " waits on " << waited;
        }
        before.insert(check.number);
    }
}

struct Waiting {
    int check;
    std::vector<CheckResult> results;
    std::string reason;
};

void PrintTo(const Waiting& waiting, std::ostream* out) {
    *out << "check " << waiting.check << " after " << waiting.results.size() << " results";
}

class WaitingCheck : public ::testing::TestWithParam<Waiting> {};

TEST_P(WaitingCheck, NamesTheCheckItWaitedOn) {
    const Waiting& waiting = GetParam();
    EXPECT_EQ(WaitedOnFailure(Check(waiting.check), waiting.results), waiting.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Results, WaitingCheck,
    ::testing::Values(
        Waiting{3, {Result(2, CheckStatus::Fail)}, "waits on check 2 load, which failed"},
        Waiting{4, {Result(2, CheckStatus::Crash)}, "waits on check 2 load, which crashed"},
        Waiting{7, {Result(2, CheckStatus::Hang)}, "waits on check 2 load, which hung"},
        // A warning is a pass; a check that did not run leaves nothing to wait for.
        Waiting{5, {Result(2, CheckStatus::Warn)}, ""},
        Waiting{5, {Result(2, CheckStatus::NotRun)}, ""},
        Waiting{5, {Result(2, CheckStatus::Skip)}, ""}, Waiting{5, {}, ""},
        // Check 8 renders too: it waits on check 5, and through it on check 2.
        Waiting{8, {Result(5, CheckStatus::Crash)}, "waits on check 5 render, which crashed"},
        Waiting{8,
                {Result(2, CheckStatus::Fail), Result(5, CheckStatus::NotRun)},
                "waits on check 2 load, which failed"},
        Waiting{8, {Result(5, CheckStatus::Pass)}, ""},
        // Check 6 waits on none, whatever failed.
        Waiting{6, {Result(2, CheckStatus::Fail), Result(5, CheckStatus::Crash)}, ""}));

// Shuffled, the order still comes from the seed alone, every check runs once, and each runs
// after every check it waits on; unshuffled, it is the table's.
TEST(CheckRunOrder, KeepsEachCheckAfterTheChecksItWaitsOn) {
    const std::vector<CheckDefinition>& checks = CheckList();
    std::set<std::vector<std::size_t>> orders;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const std::vector<std::size_t> order = CheckRunOrder(checks, true, seed);
        EXPECT_EQ(order, CheckRunOrder(checks, true, seed));
        ASSERT_EQ(order.size(), checks.size());
        EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), checks.size());
        std::set<int> before;
        for (const std::size_t at : order) {
            for (const int waited : checks[at].waitsOn) {
                EXPECT_TRUE(before.count(waited) == 1)
                    << "seed " << seed << ": check " << checks[at].number << " before " << waited;
            }
            before.insert(checks[at].number);
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 10u);
    const std::vector<std::size_t> table = CheckRunOrder(checks, false, 7);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i], i);
    }
}

} // namespace
