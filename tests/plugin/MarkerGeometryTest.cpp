#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"
#include "TestHost.h"
#include "standin/HostSession.h"

namespace {

enum Axis { Across, Down };

// The calls a run makes: from a start, along one axis, up to and including a refused write.
struct Segment {
    Axis axis;
    int x;
    int y;
    int count;
};

std::vector<PixelCall> Calls(std::initializer_list<Segment> segments) {
    std::vector<PixelCall> calls;
    for (const Segment& s : segments) {
        for (int i = 0; i < s.count; ++i) {
            calls.push_back(s.axis == Across ? PixelCall{s.x + i, s.y, 1}
                                             : PixelCall{s.x, s.y + i, 1});
        }
    }
    return calls;
}

// Screen coordinate that the filter rounds to exactly this pixel.
float ScreenFor(int pixel) {
    return pixel < 0 ? pixel - 0.5f : static_cast<float>(pixel);
}

struct MarkerCase {
    const char* name;
    int x, y, size;
    std::vector<PixelCall> expected;
};

class MarkerGeometry : public ::testing::TestWithParam<MarkerCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        scene.nodes.push_back(&node);
        RegisterHostInterface(&scene);
    }
    void TearDown() override { RegisterHostInterface(nullptr); }

    // Renders one frame with the node at pixel (x, y) and the marker of the given size.
    BOOL RenderAt(int x, int y, int size, RecordingStorage& storage) {
        node.position = {ScreenFor(x), -ScreenFor(y), 0.0f};
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Box01");
        block.SetSize(size);
        block.SetColor(1.0f, 0.5f, 0.0f);
        std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
        EXPECT_EQ(filter->LoadConfigure(block.data()), TRUE);
        Bitmap map(&storage);
        filter->SetSource(&map);
        return filter->Render(nullptr);
    }

    TarnelModule tarnel;
    TestNode node{"Box01", {}};
    TestScene scene;
    RenderInfo camera = ScreenAlignedCamera();
};

TEST_P(MarkerGeometry, WritesExactlyTheRunsAndNothingElse) {
    const MarkerCase& c = GetParam();
    RecordingStorage storage(640, 480, &camera);
    ASSERT_EQ(RenderAt(c.x, c.y, c.size, storage), TRUE);
    EXPECT_EQ(storage.calls, c.expected);

    const BMM_Color_64 marker = {65535, 32767, 0, 65535};
    std::set<std::pair<int, int>> written;
    for (const PixelCall& call : storage.calls) {
        if (call.x >= 0 && call.x < 640 && call.y >= 0 && call.y < 480) {
            written.insert({call.x, call.y});
        }
    }
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const BMM_Color_64 want =
                written.count({x, y}) ? marker : RecordingStorage::Background();
            const BMM_Color_64 got = storage.At(x, y);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                << "pixel " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frame640x480, MarkerGeometry,
    ::testing::Values(
        MarkerCase{"EvenSize", 100, 50, 20, Calls({{Across, 90, 50, 20}, {Down, 100, 40, 20}})},
        MarkerCase{"OddSize", 100, 50, 21, Calls({{Across, 90, 50, 21}, {Down, 100, 40, 21}})},
        MarkerCase{"SizeOne", 100, 50, 1, Calls({{Across, 100, 50, 1}, {Down, 100, 50, 1}})},
        MarkerCase{"SizeZero", 100, 50, 0, {}}, MarkerCase{"NegativeSize", 100, 50, -7, {}},
        MarkerCase{"NearLeftEdge", 3, 50, 20, Calls({{Across, 0, 50, 13}, {Down, 3, 40, 20}})},
        MarkerCase{"NearTopEdge", 50, 4, 20, Calls({{Across, 40, 4, 20}, {Down, 50, 0, 14}})},
        MarkerCase{"LeftOfFrame", -50, 50, 20, Calls({{Down, -50, 40, 1}})},
        MarkerCase{"RightEdge", 635, 50, 20, Calls({{Across, 625, 50, 16}, {Down, 635, 40, 20}})},
        MarkerCase{"BottomEdge", 100, 475, 20,
                   Calls({{Across, 90, 475, 20}, {Down, 100, 465, 16}})},
        MarkerCase{"BelowFrame", 100, 600, 20, Calls({{Across, 90, 600, 1}, {Down, 100, 590, 1}})},
        MarkerCase{"AboveAndLeft", -50, -50, 20, {}},
        MarkerCase{"Corner", 0, 0, 4, Calls({{Across, 0, 0, 2}, {Down, 0, 0, 2}})},
        // Stored sizes far beyond the frame cost no more than the frame's own width.
        MarkerCase{"HugeSize", 100, 50, INT32_MAX,
                   Calls({{Across, 0, 50, 641}, {Down, 100, 0, 481}})},
        MarkerCase{"HugeSizeOffFrame", 2147483520, 50, INT32_MAX,
                   Calls({{Across, 1073741697, 50, 1}, {Down, 2147483520, 0, 1}})},
        MarkerCase{"FarLeft", -2147483647, 50, 100, Calls({{Down, -2147483647, 0, 1}})},
        MarkerCase{"MostNegativeSize", 100, 50, INT32_MIN, {}},
        MarkerCase{"MostNegativeSizeFarRight", 2147483520, 50, INT32_MIN, {}}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST_F(MarkerGeometry, DefaultSettingsDrawNothing) {
    RecordingStorage storage(64, 48, &camera);
    std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
    Bitmap map(&storage);
    filter->SetSource(&map);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(filter->Render(nullptr), FALSE);
    }
    EXPECT_TRUE(storage.calls.empty());
    EXPECT_EQ(scene.lookups, 0);
}

TEST_F(MarkerGeometry, NoSourceBitmapAsksNothingOfTheHost) {
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName("Box01");
    std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
    ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    EXPECT_EQ(filter->Render(nullptr), FALSE);
    EXPECT_EQ(scene.lookups, 0);
}

TEST_F(MarkerGeometry, DefaultColourIsOpaqueBlue) {
    RecordingStorage storage(64, 48, &camera);
    node.position = {10.0f, -10.0f, 0.0f};
    SettingsBlock block;
    std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
    ASSERT_EQ(filter->SaveConfigure(block.data()), TRUE);
    block.SetName("Box01");
    ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    Bitmap map(&storage);
    filter->SetSource(&map);
    ASSERT_EQ(filter->Render(nullptr), TRUE);
    const BMM_Color_64 pixel = storage.At(10, 10);
    EXPECT_EQ(pixel.r, 0);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_EQ(pixel.b, 65535);
    EXPECT_EQ(pixel.a, 65535);
}

TEST_F(MarkerGeometry, MarkerFollowsAMovingNodeFrameByFrame) {
    TestNode mover("Mover", {5.0f, -20.0f, 0.0f}, {0.5f, 0.0f, 0.0f});
    scene.nodes.push_back(&mover);
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName("Mover");
    block.SetSize(1);
    std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
    ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    for (TimeValue t : {0, 40, 80}) {
        RenderInfo info = camera;
        info.renderTime[0] = t;
        RecordingStorage storage(200, 100, &info);
        Bitmap map(&storage);
        filter->SetSource(&map);
        ASSERT_EQ(filter->Render(nullptr), TRUE);
        const int column = 5 + t / 2;
        EXPECT_EQ(storage.calls, Calls({{Across, column, 20, 1}, {Down, column, 20, 1}})) << t;
    }
}

} // namespace
