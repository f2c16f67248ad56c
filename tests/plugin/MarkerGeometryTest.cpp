/*
 * Renders the filter's marker into recording frames and compares the attempted pixel writes with
 * tables of expected runs. For each table case the node is placed on screen, the filter renders at
 * the given size, and the recorded calls must match in order, the across run before the down run.
 * One suite uses a frame that refuses positions outside it, the other a frame that accepts any
 * position. The remaining tests cover when Render declines to draw, the default settings and a
 * moving node.
 */
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

#include "TestHost.h"

namespace {

// One row of a table: the node's screen position, the stored size, and the single-pixel calls
// expected in order. Refused attempts count as calls, so a run cut off by the frame is one longer
// than what it paints.
struct MarkerCase {
    const char* name;
    int x, y, size;
    std::vector<PixelCall> expected;
};

// GoogleTest needs these names unique within a suite and made of letters, digits or underscores.
std::string NameOf(const ::testing::TestParamInfo<MarkerCase>& info) {
    return info.param.name;
}

// GoogleTest finds this overload by argument-dependent lookup and prints it with a failing case
// instead of the raw bytes.
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name << ": node at (" << c.x << ", " << c.y << "), size " << c.size;
}

// The filter's own marker on a 640 x 480 frame of the host's kind, which refuses every write
// outside it.
class MarkerGeometry : public MarkerHost, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerGeometry, WritesExactlyTheRunsAndNothingElse) {
    const MarkerCase& c = GetParam();
    RecordingFrame storage(640, 480, &camera);
    PlaceOnScreen(ScreenFor(c.x), ScreenFor(c.y));
    ASSERT_EQ(RenderOnto(&storage, c.size), TRUE);
    EXPECT_EQ(storage.calls, c.expected);

    // The colour RenderOnto uses when none is passed; the middle channel is 0.5 * 65535 cut to
    // 32767.
    const BMM_Color_64 marker = {65535, 32767, 0, 65535};
    // A set, because the two runs cross and write the shared pixel twice.
    std::set<std::pair<int, int>> written;
    for (const PixelCall& call : storage.calls) {
        // The record also holds refused positions such as column 640, which change no pixel.
        if (call.x >= 0 && call.x < 640 && call.y >= 0 && call.y < 480) {
            written.insert({call.x, call.y});
        }
    }
    // The whole frame is read back, so a pixel changed outside the recorded calls would show as
    // differing from the background.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const BMM_Color_64 want = written.count({x, y}) ? marker : RecordingFrame::Background();
            ASSERT_EQ(storage.At(x, y), want) << "pixel " << x << "," << y;
        }
    }
}

// A run starts at the node minus size / 2, rounded down: 100 - 10 = 90 for both 20 and 21.
// NearLeftEdge covers columns -7 to 12, of which 0 to 12 remain, 13 calls. RightEdge paints 625 to
// 639 and is refused at 640, 16 calls. LeftOfFrame has no visible column across, and its down run
// stops at the first refusal. A refused across run does not keep the down run from being tried.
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
    NameOf);

// A frame that takes every position shows where each run would go: a run skips the negative
// part of its advancing coordinate without visiting it, and ends where that coordinate would
// pass the top of the 32-bit range.
class MarkerRuns : public MarkerHost, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerRuns, AskForExactlyThesePositions) {
    const MarkerCase& c = GetParam();
    // Unbounded lifts the 1 x 1 limit, so the runs must end by their own count or at the top of
    // the range.
    RecordingFrame storage(1, 1, &camera, RecordingFrame::Unbounded);
    PlaceOnScreen(ScreenFor(c.x), ScreenFor(c.y));
    ASSERT_EQ(RenderOnto(&storage, c.size), TRUE);
    // With no refusal to stop a run, one that walked through its negative part would make billions
    // of attempts; this bound catches it.
    EXPECT_LE(storage.attempts, RecordingFrame::RECORD_LIMIT);
    EXPECT_EQ(storage.calls, c.expected);
}

// AcrossToTheTopOfTheRange starts at 2147483520 - 150 = 2147483370 and has 278 columns up to
// 2147483647, not 300; its down run covers rows -145 to 154, of which 155 are visible. 2147483520
// is the largest 32-bit integer a float holds exactly. In NegativeStartSkipsToZero the columns are
// -3 to 1, leaving two, while rows -6 to -2 leave none.
INSTANTIATE_TEST_SUITE_P(
    EveryPosition, MarkerRuns,
    ::testing::Values(
        MarkerCase{"AcrossToTheTopOfTheRange", 2147483520, 5, 300,
                   Calls({{Across, 2147483370, 5, 278}, {Down, 2147483520, 0, 155}})},
        MarkerCase{"DownToTheTopOfTheRange", -9, 2147483520, 300,
                   Calls({{Across, 0, 2147483520, 141}, {Down, -9, 2147483370, 278}})},
        MarkerCase{"NegativeStartSkipsToZero", -1, -4, 5, Calls({{Across, 0, -4, 2}})},
        // The vertical run starts at -2147483646 and has one position left at row 0.
        MarkerCase{"HugeRunWithOneVisiblePosition", -2147483647, -1073741823, INT32_MAX,
                   Calls({{Down, -2147483647, 0, 1}})},
        MarkerCase{"HugeRunsBelowZeroOnBothAxes", -2147483647, -2147483647, INT32_MAX, {}},
        MarkerCase{"FixedCoordinatesGoAsTheyAre", 3, -2147483647, 1,
                   Calls({{Across, 3, -2147483647, 1}})},
        MarkerCase{"SizeZero", 0, 0, 0, {}}, MarkerCase{"SizeMinusOne", 0, 0, -1, {}},
        MarkerCase{"MostNegativeSize", 0, 0, INT32_MIN, {}}),
    NameOf);

class MarkerRender : public MarkerHost {};

// A new filter names no node, so Render returns FALSE before it asks for the camera or looks
// anything up in the scene.
TEST_F(MarkerRender, DefaultSettingsDrawNothing) {
    RecordingFrame storage(64, 48, &camera);
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    HostBitmap map(&storage);
    filter->SetSource(&map);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(filter->Render(), FALSE);
    }
    EXPECT_TRUE(storage.calls.empty());
    EXPECT_EQ(storage.renderInfoCalls, 0);
    EXPECT_TRUE(scene.names.empty());
}

// A source never set and one set to null must behave alike, even with a node name and size that
// would otherwise draw.
TEST_F(MarkerRender, NoSourceBitmapAsksNothingOfTheHost) {
    std::unique_ptr<PluginFilter> filter = FilterWith("Box01", 20);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Render(), FALSE);
    filter->SetSource(nullptr);
    EXPECT_EQ(filter->Render(), FALSE);
    EXPECT_TRUE(scene.names.empty());
    EXPECT_TRUE(node.times.empty());
}

TEST_F(MarkerRender, DefaultColourIsOpaqueBlue) {
    RecordingFrame storage(64, 48, &camera);
    PlaceOnScreen(10.0f, 10.0f);
    SettingsBlock block;
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    // The defaults are saved first and the name put in afterwards; the other order would overwrite
    // the name. Colour and size thus keep their defaults.
    ASSERT_EQ(filter->SaveConfigure(block.data()), TRUE);
    block.SetName("Box01");
    ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    HostBitmap map(&storage);
    filter->SetSource(&map);
    ASSERT_EQ(filter->Render(), TRUE);
    EXPECT_EQ(storage.At(10, 10), (BMM_Color_64{0, 0, 65535, 65535}));
    // Two runs of the default size 20, both inside the frame: 10 - 10 = 0 up to 19.
    EXPECT_EQ(storage.calls.size(), 40u);
}

// One filter renders three frames, so a position or node kept from an earlier frame would show.
// The node moves half a unit per tick: columns 5, 25 and 45 at times 0, 40 and 80. Its y of -20
// appears as row 20, since rows count downwards.
TEST_F(MarkerRender, MarkerFollowsAMovingNodeFrameByFrame) {
    TestNode mover("Mover", {5.0f, -20.0f, 0.0f}, {0.5f, 0.0f, 0.0f});
    scene.nodes.push_back(&mover);
    std::unique_ptr<PluginFilter> filter = FilterWith("Mover", 1);
    ASSERT_NE(filter, nullptr);
    for (TimeValue t : {0, 40, 80}) {
        RenderInfo info = camera;
        info.renderTime[0] = t;
        RecordingFrame storage(200, 100, &info);
        HostBitmap map(&storage);
        // Frame and bitmap live for one round, so the filter needs the new source before it
        // renders again.
        filter->SetSource(&map);
        ASSERT_EQ(filter->Render(), TRUE);
        const int column = 5 + t / 2;
        EXPECT_EQ(storage.calls, Calls({{Across, column, 20, 1}, {Down, column, 20, 1}})) << t;
    }
    // The node is evaluated once per frame at that frame's time, and its name is looked up anew
    // each time.
    EXPECT_EQ(mover.times, (std::vector<TimeValue>{0, 40, 80}));
    EXPECT_EQ(scene.names, (std::vector<std::string>{"Mover", "Mover", "Mover"}));
}

} // namespace
