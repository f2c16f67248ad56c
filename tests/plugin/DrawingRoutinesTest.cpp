/*
 * Calls the colour conversion and the two run-drawing routines directly, without loading the
 * module. The run tests put a recording storage behind a Bitmap, draw, and compare the recorded
 * positions and the result, clearing the record between runs that share a storage.
 */
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

#include "TestHost.h"
#include "filter/MarkerDrawing.h"

namespace {

TEST(ColorToPixel64, ChannelsAreTruncatedProductsWithOpaqueAlpha) {
    struct Case {
        float component;
        WORD channel;
    };
    // The product's low 16 bits remain: 0.5 gives 32767.5, cut to 32767; -1 gives -65535, which is
    // 1 modulo 65536; 2 gives 131070, which leaves 65534.
    const Case cases[] = {
        {0.0f, 0},      {1.0f, 65535}, {0.5f, 32767}, {-1.0f, 1},    {2.0f, 65534},  {1e6f, 48576},
        {-1e6f, 16960}, {1e30f, 0},    {NAN, 0},      {INFINITY, 0}, {-INFINITY, 0}, {1e-9f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The nines must be gone from all four channels afterwards.
        BMM_Color_64 pixel = {9, 9, 9, 9};
        BMM_Color_64& filled = ColorToPixel64(Color(c.component, 0.0f, 1.0f), pixel);
        EXPECT_EQ(&filled, &pixel);
        EXPECT_EQ(pixel.r, c.channel);
        EXPECT_EQ(pixel.g, 0);
        EXPECT_EQ(pixel.b, 65535);
        EXPECT_EQ(pixel.a, 65535);
    }
}

// A storage that takes every position, to reach the far end of the 32-bit range.
class AcceptingStorage : public RecordingStorage {
public:
    AcceptingStorage() : RecordingStorage(1, 1, nullptr) {}
    int PutPixels(int x, int y, int count, BMM_Color_64*) override {
        calls.push_back({x, y, count});
        return 1;
    }
};

TEST(Runs, EndWhereTheAdvancingCoordinateWouldPassTheTopOfTheRange) {
    AcceptingStorage storage;
    Bitmap map(&storage);
    const BMM_Color_64 pixel = {1, 2, 3, 4};
    // Three columns are left up to INT_MAX; a fourth would overflow, so the run ends early and
    // returns 0 although nothing was refused.
    EXPECT_EQ(DrawHorizontalRun(&map, INT_MAX - 2, 7, 10, pixel), 0);
    EXPECT_EQ(storage.calls,
              (std::vector<PixelCall>{{INT_MAX - 2, 7, 1}, {INT_MAX - 1, 7, 1}, {INT_MAX, 7, 1}}));
    storage.calls.clear();
    EXPECT_EQ(DrawVerticalRun(&map, -9, INT_MAX, INT_MAX, pixel), 0);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{-9, INT_MAX, 1}}));
}

TEST(Runs, SkipNegativePositionsWithoutVisitingThem) {
    AcceptingStorage storage;
    Bitmap map(&storage);
    const BMM_Color_64 pixel = {1, 2, 3, 4};
    // The last column would be INT_MIN + INT_MAX - 1 = -2, so nothing is visible, yet the run
    // counts as complete and returns 1.
    EXPECT_EQ(DrawHorizontalRun(&map, INT_MIN, 5, INT_MAX, pixel), 1);
    EXPECT_TRUE(storage.calls.empty());
    // This run's last row is (1 - INT_MAX) + INT_MAX - 1 = 0, its one visible position.
    EXPECT_EQ(DrawVerticalRun(&map, 5, 1 - INT_MAX, INT_MAX, pixel), 1);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{5, 0, 1}}));
    storage.calls.clear();
    // Columns -3 to 1 are cut to 0 and 1, while the fixed row -4 is handed on unchanged.
    EXPECT_EQ(DrawHorizontalRun(&map, -3, -4, 5, pixel), 1);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{0, -4, 1}, {1, -4, 1}}));
}

TEST(Runs, CountOfZeroOrLessWritesNothing) {
    AcceptingStorage storage;
    Bitmap map(&storage);
    for (int count : {0, -1, INT_MIN}) {
        EXPECT_EQ(DrawHorizontalRun(&map, 0, 0, count, {}), 1);
        EXPECT_EQ(DrawVerticalRun(&map, 0, 0, count, {}), 1);
    }
    EXPECT_TRUE(storage.calls.empty());
}

TEST(Runs, FirstRefusalEndsTheRun) {
    RecordingStorage storage(8, 8, nullptr);
    Bitmap map(&storage);
    // Columns 5 to 7 fit the width of 8; the refused try at 8 is recorded too, and the other 96
    // are not attempted.
    EXPECT_EQ(DrawHorizontalRun(&map, 5, 2, 100, {}), 0);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{5, 2, 1}, {6, 2, 1}, {7, 2, 1}, {8, 2, 1}}));
    storage.calls.clear();
    EXPECT_EQ(DrawVerticalRun(&map, 8, 0, 3, {}), 0);
    EXPECT_EQ(storage.calls, (std::vector<PixelCall>{{8, 0, 1}}));
}

} // namespace
