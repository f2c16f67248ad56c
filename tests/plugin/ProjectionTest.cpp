#include <cmath>
#include <gtest/gtest.h>

#include "TestHost.h"
#include "filter/MarkerFilter.h"
#include "standin/HostSession.h"

namespace {

// The projection is a member of the filter, so these tests build the filter from its objects
// and watch its outputs directly.
class Projection : public ::testing::Test {
protected:
    void SetUp() override {
        scene.nodes.push_back(&node);
        RegisterHostInterface(&scene);
        filter.SetSource(&map);
    }
    void TearDown() override { RegisterHostInterface(nullptr); }

    int Project(const char* name = "Box01") { return filter.ProjectNodeToScreen(name, x, y); }

    void PlaceOnScreen(float screenX, float screenY) { node.position = {screenX, -screenY, 0.0f}; }

    TestNode node{"Box01", {}};
    TestScene scene;
    RenderInfo camera = ScreenAlignedCamera();
    RecordingStorage storage{64, 64, &camera};
    Bitmap map{&storage};
    MarkerFilter filter;
    int x = 111;
    int y = 222;
};

TEST_F(Projection, EmptyNameFailsBeforeAskingTheHost) {
    Bitmap bare(nullptr);
    filter.SetSource(&bare);
    EXPECT_EQ(Project(""), 0);
    EXPECT_EQ(scene.lookups, 0);
    EXPECT_EQ(x, 111);
    EXPECT_EQ(y, 222);
}

TEST_F(Projection, MissingPiecesFailWithOutputsUntouched) {
    struct Case {
        const char* what;
        bool storage, renderInfo, host;
        const char* name;
    };
    const Case cases[] = {
        {"no storage", false, true, true, "Box01"},
        {"no render information", true, false, true, "Box01"},
        {"no running host", true, true, false, "Box01"},
        {"no node of that name", true, true, true, "box01"},
        {"name with a trailing blank", true, true, true, "Box01 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStorage local(64, 64, c.renderInfo ? &camera : nullptr);
        Bitmap source(c.storage ? &local : nullptr);
        filter.SetSource(&source);
        RegisterHostInterface(c.host ? &scene : nullptr);
        EXPECT_EQ(Project(c.name), 0);
        EXPECT_EQ(x, 111);
        EXPECT_EQ(y, 222);
    }
}

TEST_F(Projection, RoundsToTheNearestPixelHalvesUp) {
    struct Case {
        float sx, sy;
        int x, y;
    };
    const Case cases[] = {
        {10.5f, 20.49f, 11, 20},
        {-0.7f, -2.3f, 0, -1},
        {-2.5f, -1.5f, -2, -1},
        {-0.5f, 0.0f, 0, 0},
        // Rounded to float first, the sum would be 1.
        {std::nextafter(0.5f, 0.0f), 0.0f, 0, 0},
        {639.5f, 479.49f, 640, 479},
        {-2147483648.0f, 2147483520.0f, -2147483647, 2147483520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        PlaceOnScreen(c.sx, c.sy);
        ASSERT_EQ(Project(), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(scene.lastName, "Box01");
}

TEST_F(Projection, CoordinatesWithoutAWholePixelFail) {
    const float huge = 3.0e9f;
    const float inf = INFINITY;
    const float cases[][2] = {{huge, 0}, {0, -huge}, {2147483648.0f, 0}, {inf, 0}, {0, NAN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1]);
        PlaceOnScreen(c[0], c[1]);
        EXPECT_EQ(Project(), 0);
        EXPECT_EQ(x, 111);
        EXPECT_EQ(y, 222);
    }
}

TEST_F(Projection, NodeInTheCameraPlaneFailsAndOneBehindItStillProjects) {
    RenderInfo perspective;
    perspective.projectionType = PROJECTION_PERSPECTIVE;
    perspective.kx = 300.0f;
    perspective.ky = 300.0f;
    perspective.xc = 32.0f;
    perspective.yc = 32.0f;
    storage.info = &perspective;

    node.position = {1.0f, 1.0f, 0.0f};
    EXPECT_EQ(Project(), 0);
    node.position = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Project(), 0);
    EXPECT_EQ(x, 111);

    node.position = {0.0f, 0.0f, -10.0f};
    ASSERT_EQ(Project(), 1);
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 32);

    node.position = {1.0f, 1.0f, 10.0f};
    EXPECT_EQ(Project(), 1);
}

TEST_F(Projection, FieldRenderingTakesTheFirstField) {
    camera.fieldRender = TRUE;
    camera.renderTime[0] = 40;
    camera.renderTime[1] = 120;
    Matrix3 shifted;
    shifted.SetTrans({100.0f, 0.0f, 0.0f});
    camera.worldToCam[1] = shifted;
    node.step = {0.25f, 0.0f, 0.0f};
    PlaceOnScreen(2.0f, 3.0f);
    ASSERT_EQ(Project(), 1);
    EXPECT_EQ(node.lastTime, 40);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3);
}

TEST_F(Projection, CameraTransformCarriesTheNode) {
    Matrix3 worldToCam;
    worldToCam.SetTrans({-5.0f, 7.0f, 0.0f});
    camera.worldToCam[0] = worldToCam;
    PlaceOnScreen(20.0f, 30.0f);
    ASSERT_EQ(Project(), 1);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 23);
}

} // namespace
