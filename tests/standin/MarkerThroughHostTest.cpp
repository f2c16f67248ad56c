#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "standin/CameraRig.h"
#include "standin/FrameTime.h"
#include "standin/HostScene.h"
#include "standin/PluginCatalog.h"
#include "standin/StorageImplementation.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

namespace {

constexpr BMM_Color_64 BACKGROUND = {1, 2, 3, 4};
constexpr BMM_Color_64 MARKER = {65535, 32767, 0, 65535}; // the colour 1.0, 0.5, 0.0

bool operator==(const BMM_Color_64& a, const BMM_Color_64& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The real TRNL.FLT, loaded and driven by the stand-in host as the host program drives it.
class MarkerThroughHost : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(catalog.LoadModule(TarnelModulePath(), problem)) << problem;
        const PluginClass tarnel = catalog.FindClass("Tarnel");
        ASSERT_TRUE(tarnel.descriptor);
        filter = tarnel.descriptor.Create(FALSE);
        ASSERT_NE(filter, nullptr);
        node = scene.AddNode("Box01");
        RegisterHostInterface(&scene);
    }
    void TearDown() override {
        RegisterHostInterface(nullptr);
        filter.reset();
    }

    void Mark(int size) {
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Box01");
        block.SetSize(size);
        block.SetColor(1.0f, 0.5f, 0.0f);
        ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
    }

    BOOL Render(HostFrame& frame) {
        frame.Fill(BACKGROUND);
        HostBitmap bitmap(&frame);
        filter->SetSource(&bitmap);
        return filter->Render(nullptr);
    }

    // The pixels in the marker's colour; every other one must still be the background.
    static std::set<std::pair<int, int>> Marked(HostFrame& frame) {
        std::set<std::pair<int, int>> marked;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const BMM_Color_64 pixel = frame.Pixels()[y * frame.Width() + x];
                if (pixel == MARKER) {
                    marked.insert({x, y});
                } else {
                    EXPECT_TRUE(pixel == BACKGROUND) << "pixel " << x << ", " << y;
                }
            }
        }
        return marked;
    }

    // Perspective with one pixel per unit at depth 1 and the camera axis at the frame's corner:
    // a node at (x, -y, -1) lands on screen (x, y).
    static RenderInfo CornerCamera() {
        RenderInfo info;
        info.projectionType = PROJECTION_PERSPECTIVE;
        return info;
    }

    PluginCatalog catalog;
    std::unique_ptr<PluginFilter> filter;
    HostScene scene;
    SceneNode* node = nullptr;
};

TEST_F(MarkerThroughHost, ANodeAimedBetweenPixelsIsMarkedAtTheRoundedOne) {
    Mark(1);
    RenderInfo info = CornerCamera();
    HostFrame frame(32, 32, &info);
    const std::pair<Point3, std::pair<int, int>> aims[] = {
        {{10.5f, -20.49f, -1}, {11, 20}},
        {{3.49f, -0.5f, -1}, {3, 1}},
        {{7.0f, -7.0f, -2}, {4, 4}}, // twice as deep: half as far from the axis
    };
    for (const auto& aim : aims) {
        node->SetPositionKey(0, aim.first);
        ASSERT_EQ(Render(frame), TRUE);
        EXPECT_EQ(Marked(frame), (std::set<std::pair<int, int>>{aim.second}));
    }
}

TEST_F(MarkerThroughHost, ANodeInTheCameraPlaneLeavesTheFrameAsItWas) {
    Mark(5);
    RenderInfo info = CornerCamera();
    HostFrame frame(32, 32, &info);
    for (const Point3 inPlane : {Point3{5, -5, 0}, Point3{0, 0, 0}}) {
        node->SetPositionKey(0, inPlane);
        EXPECT_EQ(Render(frame), FALSE);
        EXPECT_TRUE(Marked(frame).empty());
    }
}

TEST_F(MarkerThroughHost, WithFieldRenderingTheMarkerStaysOnTheFirstField) {
    Mark(1);
    CameraRig camera;
    camera.lens.projection = PROJECTION_PARALLEL;
    camera.lens.parallelWidth = 64; // one pixel per unit on a 64-pixel frame
    camera.position.SetKey(0, {0, -100, 0});
    camera.position.SetKey(TICKS_PER_FRAME, {-16, -100, 0});
    camera.target.SetKey(0, {0, 0, 0});
    camera.target.SetKey(TICKS_PER_FRAME, {-16, 0, 0});
    node->SetPositionKey(0, {0, 0, 0});
    node->SetPositionKey(TICKS_PER_FRAME, {0, 0, 16});

    const TimeValue time = TICKS_PER_FRAME / 4;
    RenderInfo info = RenderInfoAt(camera, 64, 64, time, TRUE);
    HostFrame frame(64, 64, &info);
    ASSERT_EQ(Render(frame), TRUE);
    // First field: camera 4 units left of the origin, node 4 units up; the second field
    // would be 8 and 8.
    EXPECT_EQ(Marked(frame), (std::set<std::pair<int, int>>{{36, 28}}));
}

} // namespace
