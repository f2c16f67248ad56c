#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "SweepCase.h"
#include "SweepCheck.h"

namespace {

// Seeds 0 .. SEEDS_PER_RANGE * RANGES - 1, in ranges that the suite runs side by side.
constexpr int RANGES = 16;
constexpr int SEEDS_PER_RANGE = 600;
// Past this many failing cases in a range the rest would only repeat them.
constexpr int REPORTED_FAILURES = 5;

// TARNEL_SWEEP_SEED=n runs case n alone and prints its inputs, whether it fails or not.
bool ReplaySeed(std::uint64_t& seed) {
    const char* text = std::getenv("TARNEL_SWEEP_SEED");
    if (text == nullptr || *text == '\0') {
        return false;
    }
    seed = std::strtoull(text, nullptr, 10);
    return true;
}

class Sweep : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_TRUE(tarnel.Loaded()); }

    // True when the case passed.
    bool Run(std::uint64_t seed) {
        const SweepCase c = MakeSweepCase(seed);
        const SweepResult result = RunSweepCase(tarnel, c);
        reached |= result.reached;
        if (result.problems.empty()) {
            return true;
        }
        std::string message;
        for (const std::string& line : result.problems) {
            message += "  " + line + "\n";
        }
        ADD_FAILURE() << "case failed:\n" << message << DescribeSweepCase(c);
        return false;
    }

    TarnelModule tarnel;
    unsigned reached = 0;
};

TEST_P(Sweep, SeededCasesFollowTheRules) {
    const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * SEEDS_PER_RANGE;
    const std::uint64_t last = first + SEEDS_PER_RANGE;
    std::uint64_t replay = 0;
    if (ReplaySeed(replay)) {
        if (replay < first || replay >= last) {
            GTEST_SKIP() << "replaying seed " << replay << " only";
        }
        std::printf("%s", DescribeSweepCase(MakeSweepCase(replay)).c_str());
        EXPECT_TRUE(Run(replay));
        return;
    }
    int failures = 0;
    for (std::uint64_t seed = first; seed < last && failures < REPORTED_FAILURES; ++seed) {
        failures += Run(seed) ? 0 : 1;
    }
    // Every range reaches every outcome, so no range passes by testing only the easy ones.
    if (failures == 0) {
        EXPECT_EQ(reached, ALL_OUTCOMES)
            << "outcomes missed: " << std::hex << (ALL_OUTCOMES & ~reached);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Sweep, ::testing::Range(0, RANGES));

} // namespace
