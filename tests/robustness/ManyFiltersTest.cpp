/*
 * Keeps many filters of one module alive together and checks that none takes on another's settings
 * or writes. The first test creates and deletes filters at random and compares what a filter saves
 * with the block it was loaded from. The second lets 400 filters render in turn onto one recording
 * frame and lays the model's markers over each other in the same order, so that calls, pixels and
 * saved blocks can be compared. Both use fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MarkerModel.h"
#include "RenderInfo.h"
#include "TestRandom.h"
#include "WatchedScene.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/TarnelModule.h"

namespace {

class ManyFilters : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tarnel.Loaded()); }
    // A scene registered by a test is a local of its body; this withdraws it even when an ASSERT
    // leaves the body early.
    void TearDown() override { RegisterHostInterface(nullptr); }

    // As a fixture member it outlives the filters, which are locals of the test bodies.
    TarnelModule tarnel;
};

struct LiveFilter {
    std::unique_ptr<PluginFilter> filter;
    SettingsBlock block;
};

// The serial makes the name unique and also shifts size and red: serial 7 gives "Filter7", size
// -4993 and red 1.0.
SettingsBlock BlockFor(int serial) {
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName("Filter" + std::to_string(serial));
    block.SetSize(serial - 5000);
    block.SetColor(static_cast<float>(serial) / 7.0f, -1.0f, 0.5f);
    return block;
}

SettingsBlock Saved(PluginFilter& filter) {
    SettingsBlock block;
    EXPECT_EQ(filter.SaveConfigure(block.data()), TRUE);
    return block;
}

TEST_F(ManyFilters, CreatedAndDeletedInAnyOrderKeepTheirOwnSettings) {
    TestRandom rng(2);
    std::vector<LiveFilter> live;
    int serial = 0;
    for (int step = 0; step < 20000; ++step) {
        // Creation wins 60 times in 100, so the population climbs to 1500; at that cap a step can
        // only delete.
        if (live.empty() || (live.size() < 1500 && rng.Chance(60))) {
            LiveFilter made{tarnel.CreateFilter(), BlockFor(serial++)};
            ASSERT_NE(made.filter, nullptr) << "step " << step;
            ASSERT_EQ(made.filter->LoadConfigure(made.block.data()), TRUE);
            live.push_back(std::move(made));
        } else {
            const int index = rng.Below(static_cast<int>(live.size()));
            ASSERT_EQ(Saved(*live[index].filter).bytes, live[index].block.bytes) << "step " << step;
            // Assigning over the slot deletes the filter that was there, so deletion follows no
            // creation order; the last entry fills the gap.
            live[index] = std::move(live.back());
            live.pop_back();
        }
    }
    // Two live filters sharing a handle would collapse into one entry and make the set smaller
    // than the vector.
    std::set<BridgeFilter*> distinct;
    for (LiveFilter& f : live) {
        distinct.insert(f.filter->Handle());
        EXPECT_EQ(Saved(*f.filter).bytes, f.block.bytes);
    }
    EXPECT_EQ(distinct.size(), live.size());
    // Creations minus deletions is the number still alive: with 1500 left after 20000 steps,
    // serial is 10750.
    EXPECT_GT(serial, 10000);
}

// Each filter marks its own node in its own colour and size on the same frame: every call is
// the one its filter's rules give, in the order the filters ran, and the frame ends up as the
// writes laid over each other in that order.
TEST_F(ManyFilters, OneFrameThroughManyFiltersAtOnce) {
    constexpr int WIDTH = 320;
    constexpr int HEIGHT = 200;
    constexpr int NODES = 300;
    constexpr int FILTERS = 400;
    TestRandom rng(3);

    WatchedScene scene;
    std::vector<Point3> positions;
    for (int i = 0; i < NODES; ++i) {
        const Point3 at = {static_cast<float>(rng.Between(-30, WIDTH + 30)),
                           -static_cast<float>(rng.Between(-30, HEIGHT + 30)), 0.0f};
        scene.AddNode("Node" + std::to_string(i))->SetPositionKey(0, at);
        positions.push_back(at);
    }
    RegisterHostInterface(&scene);
    RenderInfo camera;
    camera.projectionType = PROJECTION_PARALLEL;
    RecordingFrame storage(WIDTH, HEIGHT, &camera);
    HostBitmap map(&storage);

    const int sizes[] = {1, 2, 20, 21, 100, 0, -4, 2147483647, 641};
    std::vector<std::unique_ptr<PluginFilter>> filters;
    std::vector<SettingsBlock> blocks;
    for (int i = 0; i < FILTERS; ++i) {
        // Some name nodes the scene does not have.
        const int node = rng.Below(NODES + 40);
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Node" + std::to_string(node));
        block.SetSize(rng.Pick(sizes));
        block.SetColor(static_cast<float>(i) / FILTERS, 1.0f - static_cast<float>(i) / FILTERS,
                       0.25f);
        filters.push_back(tarnel.CreateFilter());
        ASSERT_NE(filters.back(), nullptr);
        ASSERT_EQ(filters.back()->LoadConfigure(block.data()), TRUE);
        filters.back()->SetSource(&map);
        blocks.push_back(block);
    }

    std::vector<BMM_Color_64> frame(WIDTH * HEIGHT, RecordingFrame::Background());
    std::vector<ModelCall> expectedCalls;
    const auto accepts = [&](int x, int y) { return storage.Accepts(x, y); };
    int drawn = 0;
    for (int i = 0; i < FILTERS; ++i) {
        // "Node312" gives 312, which is past the 300 nodes of the scene, so that render must
        // return FALSE and add no calls.
        const int node = std::stoi(blocks[i].Name().substr(4));
        const BOOL expected = node < NODES ? TRUE : FALSE;
        ASSERT_EQ(filters[i]->Render(nullptr), expected) << "filter " << i;
        if (!expected) {
            continue;
        }
        ++drawn;
        int x = 0;
        int y = 0;
        ASSERT_TRUE(ModelWholePixel(positions[node].x, x) &&
                    ModelWholePixel(-positions[node].y, y));
        const std::vector<ModelCall> calls = ModelMarkerCalls(x, y, blocks[i].Size(), accepts);
        const BMM_Color_64 pixel = ModelPixel(
            Color(blocks[i].Component(0), blocks[i].Component(1), blocks[i].Component(2)));
        for (const ModelCall& call : calls) {
            // A refused position is still a call the filter makes, so it joins the expected calls
            // but leaves the frame as it was.
            if (accepts(call.x, call.y)) {
                frame[call.y * WIDTH + call.x] = pixel;
            }
            expectedCalls.push_back(call);
        }
    }
    EXPECT_GT(drawn, FILTERS / 2);

    // Checked first so that the loop below can index both lists.
    ASSERT_EQ(storage.calls.size(), expectedCalls.size());
    for (std::size_t i = 0; i < expectedCalls.size(); ++i) {
        ASSERT_TRUE(storage.calls[i].x == expectedCalls[i].x &&
                    storage.calls[i].y == expectedCalls[i].y)
            << "call " << i;
    }
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_TRUE(SamePixel(storage.At(x, y), frame[y * WIDTH + x])) << x << ", " << y;
        }
    }
    // Rendering must leave the settings as they were loaded.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(Saved(*filters[i]).bytes, blocks[i].bytes) << "filter " << i;
    }
}

} // namespace
