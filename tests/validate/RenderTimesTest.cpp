// The render check's times per frame size: the median of each size's renders, the slowest one,
// and over the seeded cases the number of the slowest case, to replay it.
#include <gtest/gtest.h>

#include "validate/RenderTimes.h"

namespace {

TEST(RenderTimes, GiveTheMedianAndTheSlowestOfEachSize) {
    RenderTimes times;
    times.AddSize(640, 480);
    times.AddSize(1, 1);
    times.AddSize(640, 480);
    for (const double seconds : {3e-6, 1e-6, 2e-6}) {
        times.AddFixed(1, 1, seconds);
    }
    for (const double seconds : {4e-6, 1e-6, 3e-6, 2e-6}) {
        times.AddFixed(640, 480, seconds);
    }
    times.AddFixed(2, 2, 1.0); // a size not asked for
    times.AddSeeded(7, 5e-6);
    times.AddSeeded(3, 9e-6);
    times.AddSeeded(8, 1e-6);
    const std::vector<RenderTime> summaries = times.Summaries(2);
    ASSERT_EQ(summaries.size(), 3u);
    const struct {
        const char* frames;
        int renders;
        double median;
        double slowest;
        long long slowestCase;
    } expected[] = {
        {"640 x 480", 4, 2.5e-6, 4e-6, -1},
        {"1 x 1", 3, 2e-6, 3e-6, -1},
        {"seeded cases", 3, 5e-6, 9e-6, 3},
    };
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        EXPECT_EQ(summaries[i].classIndex, 2);
        EXPECT_EQ(RenderTimeFrames(summaries[i]), expected[i].frames);
        EXPECT_EQ(summaries[i].renders, expected[i].renders) << expected[i].frames;
        EXPECT_DOUBLE_EQ(summaries[i].medianSeconds, expected[i].median) << expected[i].frames;
        EXPECT_DOUBLE_EQ(summaries[i].slowestSeconds, expected[i].slowest) << expected[i].frames;
        EXPECT_EQ(summaries[i].slowestCase, expected[i].slowestCase) << expected[i].frames;
    }
}

// A size that never rendered (every render of it failed) and no seeded case give no line.
TEST(RenderTimes, LeaveOutWhatDidNotRender) {
    RenderTimes times;
    times.AddSize(64, 48);
    EXPECT_TRUE(times.Summaries(0).empty());
}

} // namespace
