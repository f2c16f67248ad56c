/*
 * Checks the camera arithmetic in two stages: a lens that maps camera-space points to pixels, and
 * a rig whose keyed position and target become the transforms of a frame. The early tests fill in
 * a RenderInfo by hand or multiply by a plain matrix, so a failure there points at the mapping
 * itself. The later ones build the RenderInfo from a CameraRig, carry world points through
 * worldToCam and then through the lens, and compare pixels. The fixture at the end moves the rig
 * sideways, so that the time a field was sampled at shows as an x offset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "standin/CameraRig.h"
#include "standin/FrameTime.h"
#include "standin/HostGeometry.h"

namespace {

RenderInfo Lens(ProjectionType projection, float kx, float ky, float xc, float yc) {
    RenderInfo info;
    info.projectionType = projection;
    info.kx = kx;
    info.ky = ky;
    info.xc = xc;
    info.yc = yc;
    return info;
}

// Chosen so that float arithmetic is exact: a test can aim at a screen position to the bit.
TEST(MapCamToScreen, PutsACameraSpacePointWhereTheLensSays) {
    struct Case {
        RenderInfo info;
        Point3 camera;
        Point2 screen;
    };
    // The camera looks down negative z and screen y grows downwards. In the second row x is 320 -
    // 64 * 2 / -4 = 352 and y is 240 + 32 * -3 / -4 = 264. The third row lies behind the camera,
    // where the sign of z mirrors x to 288. The parallel rows differ in z alone and must agree.
    const Case cases[] = {
        {Lens(PROJECTION_PERSPECTIVE, 1, 1, 0, 0), {10.5f, -20.49f, -1}, {10.5f, 20.49f}},
        {Lens(PROJECTION_PERSPECTIVE, 64, 32, 320, 240), {2, -3, -4}, {352, 264}},
        {Lens(PROJECTION_PERSPECTIVE, 64, 32, 320, 240), {2, 3, 4}, {288, 264}},
        {Lens(PROJECTION_PARALLEL, 2, 4, 10, 20), {1.25f, -0.5f, -7}, {12.5f, 22}},
        {Lens(PROJECTION_PARALLEL, 2, 4, 10, 20), {1.25f, -0.5f, 0}, {12.5f, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera.x << ", " << c.camera.y << ", " << c.camera.z);
        RenderInfo info = c.info;
        const Point2 screen = MapCamToScreen(info, c.camera);
        EXPECT_EQ(screen.x, c.screen.x);
        EXPECT_EQ(screen.y, c.screen.y);
    }
}

TEST(MapCamToScreen, APointInTheCameraPlaneHasNoFiniteScreenPosition) {
    RenderInfo info = Lens(PROJECTION_PERSPECTIVE, 300, 300, 32, 32);
    // The division by z = 0 is left to float arithmetic: a nonzero offset gives infinity, and 0 /
    // 0 on the axis gives NaN.
    const Point2 aside = MapCamToScreen(info, {1, 1, 0});
    EXPECT_TRUE(std::isinf(aside.x));
    EXPECT_TRUE(std::isinf(aside.y));
    const Point2 centre = MapCamToScreen(info, {0, 0, 0});
    EXPECT_TRUE(std::isnan(centre.x));
    EXPECT_TRUE(std::isnan(centre.y));
}

// A point is a row vector: row 3 of the matrix is added, the others weighted by x, y and z.
TEST(PointTimesMatrix, TreatsThePointAsARowVector) {
    Matrix3 matrix;
    matrix.SetRow(0, {1, 2, 3});
    matrix.SetRow(1, {4, 5, 6});
    matrix.SetRow(2, {7, 8, 9});
    matrix.SetRow(3, {10, 20, 30});
    // The weights 1, 10 and 100 show which element went where: x is 1 + 40 + 700 + 10 = 751, while
    // a column-vector product would start 1 + 20 + 300.
    const Point3 result = PointTimesMatrix({1, 10, 100}, matrix);
    EXPECT_EQ(result.x, 1 + 40 + 700 + 10);
    EXPECT_EQ(result.y, 2 + 50 + 800 + 20);
    EXPECT_EQ(result.z, 3 + 60 + 900 + 30);
}

TEST(Camera, LooksAtItsTargetWithWorldUpOnTheFrame) {
    CameraRig camera;
    camera.lens.fieldOfViewDegrees = 90;
    camera.position.SetKey(0, {0, -100, 0});
    RenderInfo info = RenderInfoAt(camera, 200, 100, 0, FALSE);
    // Half the width over the tangent of half the angle: 100 / tan 45° = 100.
    EXPECT_FLOAT_EQ(info.kx, 100);
    EXPECT_FLOAT_EQ(info.ky, 100);

    struct Case {
        Point3 world;
        float x, y;
    };
    // At distance 100 one unit is one pixel, so {10, 0, 5} lands 10 right of and 5 above the
    // centre {100, 50}. The last point is 200 away, which halves its -20 to -10.
    const Case cases[] = {{{0, 0, 0}, 100, 50}, {{10, 0, 5}, 110, 45}, {{-20, 100, 0}, 90, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
        const Point2 screen = MapCamToScreen(info, PointTimesMatrix(c.world, info.worldToCam[0]));
        EXPECT_NEAR(screen.x, c.x, 1e-3);
        EXPECT_NEAR(screen.y, c.y, 1e-3);
    }
    const Point3 back =
        PointTimesMatrix(PointTimesMatrix({10, 0, 5}, info.worldToCam[0]), info.camToWorld[0]);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(back.z, 5, 1e-4);
}

TEST(Camera, AParallelLensSpansItsWidthAcrossTheFrame) {
    CameraRig camera;
    camera.lens.projection = PROJECTION_PARALLEL;
    camera.lens.parallelWidth = 50;
    camera.position.SetKey(0, {0, -100, 0});
    RenderInfo info = RenderInfoAt(camera, 200, 100, 0, FALSE);
    EXPECT_EQ(info.projectionType, PROJECTION_PARALLEL);
    // 50 units across 200 pixels make 4 pixels a unit, so x = 25 reaches the right edge at 100 +
    // 25 * 4. Its depth of 140 must not matter.
    const Point2 right = MapCamToScreen(info, PointTimesMatrix({25, 40, 0}, info.worldToCam[0]));
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);
}

// Position and target move together by 16 units in x over one frame, so the view direction stays
// fixed and the translation alone changes.
class FieldRendering : public ::testing::Test {
protected:
    void SetUp() override {
        camera.position.SetKey(0, {0, -100, 0});
        camera.position.SetKey(TICKS_PER_FRAME, {16, -100, 0});
        camera.target.SetKey(0, {0, 0, 0});
        camera.target.SetKey(TICKS_PER_FRAME, {16, 0, 0});
    }

    // The world origin in camera space; its x is the camera's own x negated.
    static float CameraX(const Matrix3& worldToCam) { return PointTimesMatrix({}, worldToCam).x; }

    CameraRig camera;
};

TEST_F(FieldRendering, TheSecondFieldIsHalfAFrameLaterWithItsOwnTransform) {
    const RenderInfo info = RenderInfoAt(camera, 200, 100, 0, TRUE);
    EXPECT_EQ(info.fieldRender, TRUE);
    EXPECT_EQ(info.renderTime[0], 0);
    EXPECT_EQ(info.renderTime[1], TICKS_PER_FRAME / 2);
    EXPECT_FLOAT_EQ(CameraX(info.worldToCam[0]), 0);
    // Half a frame takes the camera to x = 8, so the origin appears at -8, while camToWorld holds
    // the +8 itself.
    EXPECT_FLOAT_EQ(CameraX(info.worldToCam[1]), -8);
    EXPECT_FLOAT_EQ(info.camToWorld[1].GetTrans().x, 8);
}

TEST_F(FieldRendering, WithoutItBothFieldsAreTheFrameItself) {
    const RenderInfo info = RenderInfoAt(camera, 200, 100, 40, FALSE);
    EXPECT_EQ(info.fieldRender, FALSE);
    EXPECT_EQ(info.renderTime[1], 40);
    // 40 ticks are a quarter of a frame, and a quarter of 16 is 4.
    EXPECT_FLOAT_EQ(CameraX(info.worldToCam[0]), -4);
    EXPECT_FLOAT_EQ(CameraX(info.worldToCam[1]), CameraX(info.worldToCam[0]));
}

TEST_F(FieldRendering, TheSecondFieldOfTheLastTimeStaysOnTheClock) {
    // Half a frame added to this time would overflow an int; the result must stop at INT_MAX.
    // FrameToTime is held to the same limits at both ends.
    const RenderInfo info = RenderInfoAt(camera, 200, 100, INT_MAX - 10, TRUE);
    EXPECT_EQ(info.renderTime[1], INT_MAX);
    EXPECT_EQ(FrameToTime(INT_MAX / 100), INT_MAX);
    EXPECT_EQ(FrameToTime(INT_MIN / 100), INT_MIN);
}

} // namespace
