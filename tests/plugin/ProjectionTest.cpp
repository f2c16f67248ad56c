/*
 * Renders single frames through the filter on recording storages and compares the PutPixels calls
 * with the pixel that a node's position should give. A test sets the node, the camera or the
 * registered host, RenderOnto loads a fresh filter and renders once, and the frame, scene and node
 * keep logs of what was asked of them. The screen-aligned camera makes expected pixels readable
 * straight from the inputs. Logs in the fixture grow from render to render, so loops clear them,
 * use a new frame or count the total.
 */
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

#include "TestHost.h"

namespace {

// Where the filter places the node shows in the marker it draws: the render's result, the
// exact PutPixels calls (none when the node cannot be placed), and what the scene was asked.
class Projection : public MarkerHost {
protected:
    // The calls of a marker of this size centred on (x, y), on a frame that takes every
    // position: each run skips the negative part of its advancing coordinate.
    static std::vector<PixelCall> Plus(int x, int y, int size) {
        std::vector<PixelCall> calls;
        // Size 7 gives half 3, so the run covers x - 3 to x + 3. The 64-bit type keeps x - half +
        // i from overflowing for centres near the limits of int.
        const std::int64_t half = size / 2;
        for (std::int64_t i = 0; i < size; ++i) {
            // Only the coordinate that advances is tested: centre (-2, -1) with size 7 keeps (0,
            // -1) and (1, -1) here, still carrying the negative y.
            if (x - half + i >= 0) {
                calls.push_back({static_cast<int>(x - half + i), y, 1});
            }
        }
        // The vertical run follows the horizontal one and repeats the centre pixel, so even size 1
        // makes two calls.
        for (std::int64_t i = 0; i < size; ++i) {
            if (y - half + i >= 0) {
                calls.push_back({x, static_cast<int>(y - half + i), 1});
            }
        }
        return calls;
    }

    // RenderOnto answers -1 when it gets no filter, so that failure cannot pass for the FALSE
    // expected here.
    void ExpectNothingDrawn(const RecordingFrame& storage, BOOL result) {
        EXPECT_EQ(result, FALSE);
        EXPECT_TRUE(storage.calls.empty()) << storage.calls.size() << " calls";
    }

    // Holds the address of the fixture's camera, so changes a test makes to the camera reach the
    // next render. Unbounded makes the nominal 1 by 1 size irrelevant to which positions are
    // taken.
    RecordingFrame accepting{1, 1, &camera, RecordingFrame::Unbounded};
};

// The zero counters fix the order of the checks: with an empty name, a usable storage, one without
// render information and a null one are treated alike, and neither scene nor node hears of it.
TEST_F(Projection, EmptyNameFailsBeforeAskingTheStorageOrTheHost) {
    RecordingFrame bare(64, 64, nullptr, RecordingFrame::Unbounded);
    StorageHandle* const storages[] = {&accepting, &bare, nullptr};
    for (StorageHandle* storage : storages) {
        EXPECT_EQ(RenderOnto(storage, 5, ""), FALSE);
    }
    EXPECT_TRUE(accepting.calls.empty());
    EXPECT_EQ(accepting.renderInfoCalls, 0);
    EXPECT_EQ(bare.renderInfoCalls, 0);
    EXPECT_TRUE(scene.names.empty());
    EXPECT_TRUE(node.times.empty());
}

TEST_F(Projection, MissingPiecesDrawNothing) {
    struct Case {
        const char* what;
        bool storage, renderInfo, host;
        const char* name;
        // How far the render got before giving up: render information is asked for before the
        // host, so a row without a host still counts one request but no look-up.
        int renderInfoCalls;
        std::vector<std::string> lookups;
    };
    // The last two rows show that the name reaches the scene unchanged, with neither its case
    // folded nor its trailing blank trimmed.
    const Case cases[] = {
        {"no storage", false, true, true, "Box01", 0, {}},
        {"no render information", true, false, true, "Box01", 1, {}},
        {"no running host", true, true, false, "Box01", 1, {}},
        {"no node of that name", true, true, true, "box01", 1, {"box01"}},
        {"name with a trailing blank", true, true, true, "Box01 ", 1, {"Box01 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingFrame local(64, 64, c.renderInfo ? &camera : nullptr, RecordingFrame::Unbounded);
        scene.names.clear();
        // Registered anew for each row, since the row without a host leaves null behind for the
        // next one.
        RegisterHostInterface(c.host ? &scene : nullptr);
        ExpectNothingDrawn(local, RenderOnto(c.storage ? &local : nullptr, 5, c.name));
        EXPECT_EQ(local.renderInfoCalls, c.renderInfoCalls);
        EXPECT_EQ(scene.names, c.lookups);
        EXPECT_TRUE(node.times.empty());
    }
}

TEST_F(Projection, RoundsToTheNearestPixelHalvesUp) {
    struct Case {
        float sx, sy;
        int x, y;
        int size; // large enough to show negative coordinates through the runs' far ends
    };
    const Case cases[] = {
        {10.5f, 20.49f, 11, 20, 1},
        {-0.7f, -2.3f, 0, -1, 7},
        {-2.5f, -1.5f, -2, -1, 7},
        {-0.5f, 0.0f, 0, 0, 7},
        // Rounded to float first, the sum would be 1.
        {std::nextafter(0.5f, 0.0f), 0.0f, 0, 0, 1},
        {639.5f, 479.49f, 640, 479, 1},
        {-2147483648.0f, 2147483520.0f, -2147483647, 2147483520, 1},
        {2147483520.0f, -2147483648.0f, 2147483520, -2147483647, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sx << ", " << c.sy);
        RecordingFrame storage(1, 1, &camera, RecordingFrame::Unbounded);
        PlaceOnScreen(c.sx, c.sy);
        ASSERT_EQ(RenderOnto(&storage, c.size), TRUE);
        EXPECT_EQ(storage.calls, Plus(c.x, c.y, c.size));
    }
    // One render per row must cost exactly one look-up and one transform, taken at time 0 with no
    // validity interval requested.
    const std::size_t renders = sizeof cases / sizeof cases[0];
    EXPECT_EQ(scene.names, std::vector<std::string>(renders, "Box01"));
    EXPECT_EQ(node.times, std::vector<TimeValue>(renders, 0));
    EXPECT_EQ(node.validities, std::vector<Interval*>(renders, nullptr));
}

// 2147483648 is one past the largest int, so it is refused although its negative is accepted in
// the rounding test. Only one coordinate is bad in each row, so both axes have to be checked.
TEST_F(Projection, CoordinatesWithoutAWholePixelDrawNothing) {
    const float huge = 3.0e9f;
    const float inf = INFINITY;
    const float cases[][2] = {{huge, 0},          {0, -huge}, {-huge, 0}, {2147483648.0f, 0},
                              {0, 2147483648.0f}, {inf, 0},   {0, -inf},  {0, NAN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ", " << c[1]);
        PlaceOnScreen(c[0], c[1]);
        accepting.Clear();
        ExpectNothingDrawn(accepting, RenderOnto(&accepting, 5));
    }
}

TEST_F(Projection, NodeInTheCameraPlaneDrawsNothingAndOneBehindItStillProjects) {
    RenderInfo perspective;
    perspective.projectionType = PROJECTION_PERSPECTIVE;
    perspective.kx = 300.0f;
    perspective.ky = 300.0f;
    perspective.xc = 32.0f;
    perspective.yc = 32.0f;
    struct Case {
        const char* what;
        Point3 position;
        BOOL placed;
        int x, y;
    };
    // The row behind the camera divides by the negated z like any other: x is 32 + 300 * 1 / -10 =
    // 2 and y is 32 - 300 * 1 / -10 = 62. With z at 0 that division gives no finite position.
    const Case cases[] = {
        {"in the camera plane", {1.0f, 1.0f, 0.0f}, FALSE, 0, 0},
        {"at the camera", {0.0f, 0.0f, 0.0f}, FALSE, 0, 0},
        {"in front, on the axis", {0.0f, 0.0f, -10.0f}, TRUE, 32, 32},
        {"behind", {1.0f, 1.0f, 10.0f}, TRUE, 2, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingFrame storage(64, 64, &perspective);
        node.position = c.position;
        const BOOL result = RenderOnto(&storage, 1);
        if (c.placed) {
            ASSERT_EQ(result, TRUE);
            EXPECT_EQ(storage.calls, Calls({{Across, c.x, c.y, 1}, {Down, c.x, c.y, 1}}));
        } else {
            ExpectNothingDrawn(storage, result);
        }
    }
}

// At tick 40 the node has moved 40 * 0.25 = 10 from x 2, which gives 12. The second field's time
// would give 32 and its transform would add 100, so a mix-up of either shows in x.
TEST_F(Projection, FieldRenderingTakesTheFirstFieldsTimeAndTransform) {
    camera.fieldRender = TRUE;
    camera.renderTime[0] = 40;
    camera.renderTime[1] = 120;
    Matrix3 shifted;
    shifted.SetTrans({100.0f, 0.0f, 0.0f});
    camera.worldToCam[1] = shifted;
    node.step = {0.25f, 0.0f, 0.0f};
    PlaceOnScreen(2.0f, 3.0f);
    ASSERT_EQ(RenderOnto(&accepting, 1), TRUE);
    EXPECT_EQ(accepting.calls, Calls({{Across, 12, 3, 1}, {Down, 12, 3, 1}}));
    EXPECT_EQ(node.times, (std::vector<TimeValue>{40}));
    EXPECT_EQ(node.validities, (std::vector<Interval*>{nullptr}));
}

// The node stands at world (20, -30); the shift by (-5, 7) takes it to (15, -23), which the
// camera's flipped y shows at (15, 23).
TEST_F(Projection, CameraTransformCarriesTheNode) {
    Matrix3 worldToCam;
    worldToCam.SetTrans({-5.0f, 7.0f, 0.0f});
    camera.worldToCam[0] = worldToCam;
    PlaceOnScreen(20.0f, 30.0f);
    ASSERT_EQ(RenderOnto(&accepting, 1), TRUE);
    EXPECT_EQ(accepting.calls, Calls({{Across, 15, 23, 1}, {Down, 15, 23, 1}}));
}

} // namespace
