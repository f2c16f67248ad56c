#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

#include "standin/Storage64.h"

namespace {

constexpr BMM_Color_64 BACKGROUND = {1, 2, 3, 4};
constexpr BMM_Color_64 INK = {40000, 50000, 60000, 65535};

bool operator==(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A run of pixels: position and count.
struct Span {
    int x, y, count;
};

class Storage64Frame : public ::testing::Test {
protected:
    void SetUp() override { storage.Fill(BACKGROUND); }

    // The pixels that hold ink, as (x, y); every other pixel must still hold the background.
    std::set<std::pair<int, int>> Inked() {
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const BMM_Color_64 pixel = storage.Pixels()[y * WIDTH + x];
                if (pixel == INK) {
                    inked.insert({x, y});
                } else {
                    EXPECT_TRUE(pixel == BACKGROUND) << "pixel " << x << ", " << y;
                }
            }
        }
        return inked;
    }

    static constexpr int WIDTH = 8;
    static constexpr int HEIGHT = 4;
    Storage64 storage{WIDTH, HEIGHT};
    Bitmap bitmap{&storage};
    BMM_Color_64 ink[WIDTH + 1] = {INK, INK, INK, INK, INK, INK, INK, INK, INK};
};

TEST_F(Storage64Frame, RefusesEveryRunThatLeavesTheFrameAndWritesNothing) {
    const Span outside[] = {
        {-1, 0, 1},        {0, -1, 1},      {WIDTH, 0, 1},
        {WIDTH - 1, 0, 2}, {0, HEIGHT, 1},  {0, 0, 0},
        {0, 0, -1},        {-3, 0, 5},      {0, HEIGHT - 1, WIDTH + 1},
        {INT_MIN, 0, 1},   {0, INT_MIN, 1}, {INT_MAX, 0, 1},
        {0, INT_MAX, 1},   {1, 0, INT_MAX}, {WIDTH - 1, HEIGHT - 1, INT_MIN},
    };
    for (const Span& span : outside) {
        SCOPED_TRACE(testing::Message() << span.x << ", " << span.y << " x " << span.count);
        EXPECT_EQ(storage.PutPixels(span.x, span.y, span.count, ink), 0);
        EXPECT_EQ(bitmap.PutPixels(span.x, span.y, span.count, ink), 0);
        BMM_Color_64 read[WIDTH + 1];
        EXPECT_EQ(bitmap.GetPixels(span.x, span.y, span.count, read), 0);
    }
    EXPECT_TRUE(Inked().empty());
}

TEST_F(Storage64Frame, WritesARunInsideTheFrameExactlyWhereItLies) {
    const Span inside[] = {{WIDTH - 1, HEIGHT - 1, 1}, {0, 0, WIDTH}, {2, 1, 3}};
    for (const Span& span : inside) {
        EXPECT_EQ(bitmap.PutPixels(span.x, span.y, span.count, ink), 1);
    }
    const std::set<std::pair<int, int>> expected = {
        {7, 3}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
        {5, 0}, {6, 0}, {7, 0}, {2, 1}, {3, 1}, {4, 1},
    };
    EXPECT_EQ(Inked(), expected);

    BMM_Color_64 read[3];
    ASSERT_EQ(bitmap.GetPixels(1, 1, 3, read), 1);
    EXPECT_TRUE(read[0] == BACKGROUND);
    EXPECT_TRUE(read[1] == INK);
    EXPECT_TRUE(read[2] == INK);
}

TEST(Storage64, AnImpossibleSizeGivesAnEmptyFrame) {
    const std::pair<int, int> sizes[] = {{-1, 5}, {5, -1}, {0, 5}, {65536, 65536}, {INT_MAX, 2}};
    for (const auto& size : sizes) {
        Storage64 storage(size.first, size.second);
        EXPECT_EQ(storage.Width(), 0);
        EXPECT_EQ(storage.Height(), 0);
        BMM_Color_64 pixel = INK;
        EXPECT_EQ(storage.PutPixels(0, 0, 1, &pixel), 0);
    }
}

TEST(Bitmap, WithoutStorageIsEmptyAndRefusesEveryWrite) {
    Bitmap bitmap;
    BMM_Color_64 pixel = INK;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.PutPixels(0, 0, 1, &pixel), 0);
    EXPECT_EQ(bitmap.GetPixels(0, 0, 1, &pixel), 0);
}

} // namespace
