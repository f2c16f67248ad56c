#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "standin/StorageImplementation.h"

namespace {

constexpr BMM_Color_64 BACKGROUND = {1, 2, 3, 4};
constexpr BMM_Color_64 INK = {40000, 50000, 60000, 65535};

// Colours are compared as EXPECT_TRUE(a == b): EXPECT_EQ compares inside GoogleTest's own
// namespace, where an operator from this unnamed namespace is not found.
bool operator==(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A run of pixels: position and count.
struct Span {
    int x, y, count;
};

class HostFrameAndBitmap : public ::testing::Test {
protected:
    void SetUp() override { frame.Fill(BACKGROUND); }

    // The pixels that hold ink, as (x, y); every other pixel must still hold the background.
    std::set<std::pair<int, int>> Inked() {
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Rows lie one after another, so (2, 1) is element 1 * 8 + 2 = 10.
                const BMM_Color_64 pixel = frame.Pixels()[y * WIDTH + x];
                if (pixel == INK) {
                    inked.insert({x, y});
                } else {
                    // A third colour fails here, so calling Inked() is itself a check of the whole
                    // frame.
                    EXPECT_TRUE(pixel == BACKGROUND) << "pixel " << x << ", " << y;
                }
            }
        }
        return inked;
    }

    static constexpr int WIDTH = 8;
    static constexpr int HEIGHT = 4;
    // Must stay declared before bitmap, which is built from its address.
    HostFrame frame{WIDTH, HEIGHT};
    HostBitmap bitmap{&frame};
    // One pixel longer than a row, to back the run of WIDTH + 1. Runs of INT_MAX claim far more
    // than this holds, so they rely on being refused before any pixel is read.
    BMM_Color_64 ink[WIDTH + 1] = {INK, INK, INK, INK, INK, INK, INK, INK, INK};
};

TEST_F(HostFrameAndBitmap, HaveTheFramesSize) {
    EXPECT_EQ(frame.Width(), WIDTH);
    EXPECT_EQ(frame.Height(), HEIGHT);
    EXPECT_EQ(bitmap.Width(), WIDTH);
    EXPECT_EQ(bitmap.Height(), HEIGHT);
}

TEST_F(HostFrameAndBitmap, RefuseEveryRunThatLeavesTheFrameAndWriteNothing) {
    // A run partly inside is refused whole: {-3, 0, 5} covers x from -3 to 1. For {1, 0, INT_MAX},
    // x + count does not fit an int, so a bounds check built on that sum could wrap negative and
    // let the run through.
    const Span outside[] = {
        {-1, 0, 1},        {0, -1, 1},      {WIDTH, 0, 1},
        {WIDTH - 1, 0, 2}, {0, HEIGHT, 1},  {0, 0, 0},
        {0, 0, -1},        {-3, 0, 5},      {0, HEIGHT - 1, WIDTH + 1},
        {INT_MIN, 0, 1},   {0, INT_MIN, 1}, {INT_MAX, 0, 1},
        {0, INT_MAX, 1},   {1, 0, INT_MAX}, {WIDTH - 1, HEIGHT - 1, INT_MIN},
    };
    for (const Span& span : outside) {
        SCOPED_TRACE(testing::Message() << span.x << ", " << span.y << " x " << span.count);
        EXPECT_EQ(frame.PutPixels(span.x, span.y, span.count, ink), 0);
        EXPECT_EQ(bitmap.PutPixels(span.x, span.y, span.count, ink), 0);
        BMM_Color_64 read[WIDTH + 1];
        EXPECT_EQ(bitmap.GetPixels(span.x, span.y, span.count, read), 0);
        EXPECT_EQ(frame.GetPixels(span.x, span.y, span.count, read), 0);
    }
    // Checked once after all the spans, so a stray write is caught here but not tied to the span
    // that made it.
    EXPECT_TRUE(Inked().empty());
}

TEST_F(HostFrameAndBitmap, WriteARunInsideTheFrameExactlyWhereItLies) {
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
    // Reads x from 1 to 3 in row 1, where the ink starts at x = 2, so the first pixel is still
    // background. The assertion stops the test before it looks at an unfilled buffer.
    ASSERT_EQ(bitmap.GetPixels(1, 1, 3, read), 1);
    EXPECT_TRUE(read[0] == BACKGROUND);
    EXPECT_TRUE(read[1] == INK);
    EXPECT_TRUE(read[2] == INK);
}

// The frame notes the runs that came without their pixels, for render to name the filter;
// a run of no pixels needs none.
TEST_F(HostFrameAndBitmap, NullPixelsAreRefusedAndNoted) {
    EXPECT_FALSE(frame.TakeNullPixelsRefused());
    // None of these four calls sets the note: two have no pixels to write, one has its pixels but
    // lies outside, and one is a read.
    EXPECT_EQ(bitmap.PutPixels(0, 0, 0, nullptr), 0);
    EXPECT_EQ(bitmap.PutPixels(0, 0, -1, nullptr), 0);
    EXPECT_EQ(bitmap.PutPixels(WIDTH, 0, 1, ink), 0);
    EXPECT_EQ(bitmap.GetPixels(0, 0, 1, nullptr), 0);
    EXPECT_FALSE(frame.TakeNullPixelsRefused());
    EXPECT_EQ(bitmap.PutPixels(0, 0, 1, nullptr), 0);
    EXPECT_EQ(frame.PutPixels(WIDTH, 0, 1, nullptr), 0);
    EXPECT_TRUE(frame.TakeNullPixelsRefused());
    // Taking the note also clears it.
    EXPECT_FALSE(frame.TakeNullPixelsRefused());
    EXPECT_TRUE(Inked().empty());
}

// The frame serves every frame of a render: a filter that hands no pixels for every pixel of
// many frames must not wear out what the frame keeps of it.
TEST_F(HostFrameAndBitmap, NotesNullPixelsPastTheRangeOfACount) {
    // Widened before the addition, which would overflow an int. The total is 2147483649; a 32-bit
    // signed counter would have wrapped to -2147483647 by then, and a test for "more than zero"
    // would miss it.
    const long long runs = static_cast<long long>(INT_MAX) + 2;
    for (long long run = 0; run < runs; ++run) {
        frame.PutPixels(0, 0, 1, nullptr);
    }
    EXPECT_TRUE(frame.TakeNullPixelsRefused());
}

TEST(HostFrame, KeepsTheRenderInformationItIsGiven) {
    RenderInfo first;
    RenderInfo second;
    HostFrame frame(2, 2, &first);
    EXPECT_EQ(frame.GetRenderInfo(), &first);
    frame.SetRenderInfo(&second);
    EXPECT_EQ(frame.GetRenderInfo(), &second);
    frame.SetRenderInfo(nullptr);
    EXPECT_EQ(frame.GetRenderInfo(), nullptr);
    EXPECT_EQ(HostFrame(2, 2).GetRenderInfo(), nullptr);
}

TEST(HostFrame, AnImpossibleSizeGivesAnEmptyFrame) {
    // 65536 x 65536 is 2^32, which becomes 0 in 32 bits, and INT_MAX x 2 becomes -2 as a signed
    // int. One bad side empties both: {5, -1} reports a width of 0 too.
    const std::pair<int, int> sizes[] = {{-1, 5}, {5, -1}, {0, 5}, {65536, 65536}, {INT_MAX, 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        HostFrame frame(size.first, size.second);
        EXPECT_EQ(frame.Width(), 0);
        EXPECT_EQ(frame.Height(), 0);
        BMM_Color_64 pixel = INK;
        EXPECT_EQ(frame.PutPixels(0, 0, 1, &pixel), 0);
        HostBitmap bitmap(&frame);
        EXPECT_EQ(bitmap.PutPixels(0, 0, 1, &pixel), 0);
    }
}

TEST(HostBitmap, WithoutStorageIsEmptyAndRefusesEveryWrite) {
    HostBitmap bitmap;
    BMM_Color_64 pixel = INK;
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 0);
    EXPECT_EQ(bitmap.PutPixels(0, 0, 1, &pixel), 0);
    EXPECT_EQ(bitmap.GetPixels(0, 0, 1, &pixel), 0);
}

// A storage of our own that answers every call with its own number and records it.
class RecordingStorage final : public StorageImplementation {
public:
    // Each operation returns a different number, so a call routed to the wrong one shows in its
    // result.
    int Width() override { return Record("Width", 0, 0, 0, nullptr, 11); }
    int Height() override { return Record("Height", 0, 0, 0, nullptr, 12); }
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override {
        return Record("PutPixels", x, y, count, pixels, 13);
    }
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override {
        return Record("GetPixels", x, y, count, pixels, 14);
    }
    RenderInfo* GetRenderInfo() override {
        Record("GetRenderInfo", 0, 0, 0, nullptr, 0);
        return &info;
    }

    struct Call {
        std::string operation;
        int x, y, count;
        BMM_Color_64* pixels;
    };
    std::vector<Call> calls;
    RenderInfo info;

private:
    int Record(const char* operation, int x, int y, int count, BMM_Color_64* pixels, int result) {
        // The pixel pointer is stored and never followed, so any position and count can be passed.
        calls.push_back({operation, x, y, count, pixels});
        return result;
    }
};

// The host's Bitmap and BitmapStorage reach a storage of ours operation by operation, with the
// arguments and results unchanged.
TEST(HostBitmap, CallsAStorageOfOursOperationByOperation) {
    RecordingStorage storage;
    HostBitmap bitmap(&storage);
    BMM_Color_64 pixels[2] = {INK, INK};
    EXPECT_EQ(bitmap.Width(), 11);
    EXPECT_EQ(bitmap.Height(), 12);
    // Positions and counts that a frame would refuse show that the bitmap does no checking of its
    // own before the storage.
    EXPECT_EQ(bitmap.PutPixels(-5, INT_MAX, 2, pixels), 13);
    EXPECT_EQ(bitmap.GetPixels(INT_MIN, 7, -1, pixels + 1), 14);
    EXPECT_EQ(BridgeStorageRenderInfo(storage.Handle()), &storage.info);

    const char* const operations[] = {"Width", "Height", "PutPixels", "GetPixels", "GetRenderInfo"};
    // Fatal on a mismatch, because the code below indexes the recorded calls.
    ASSERT_EQ(storage.calls.size(), std::size(operations));
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        EXPECT_EQ(storage.calls[i].operation, operations[i]) << i;
    }
    const RecordingStorage::Call& put = storage.calls[2];
    EXPECT_EQ(put.x, -5);
    EXPECT_EQ(put.y, INT_MAX);
    EXPECT_EQ(put.count, 2);
    EXPECT_EQ(put.pixels, pixels);
    const RecordingStorage::Call& get = storage.calls[3];
    EXPECT_EQ(get.x, INT_MIN);
    EXPECT_EQ(get.y, 7);
    EXPECT_EQ(get.count, -1);
    // The offset pointer shows that the caller's own address arrives, not the start of the array
    // or a copy.
    EXPECT_EQ(get.pixels, pixels + 1);
}

} // namespace
