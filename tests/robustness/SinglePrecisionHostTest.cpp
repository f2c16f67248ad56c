#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "MarkerModel.h"
#include "PixelMarkerRender.h"
#include "RenderInfo.h"
#include "WatchedScene.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/TarnelModule.h"

namespace {

// Some hosts leave the x87 rounding every sum to 24 bits on the thread that renders (Direct3D
// sets it so for the thread that made its device). The marker's position and its pixel must
// still come from the exact sum with 0.5 and the exact product with 65535.
class SinglePrecisionHost : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        camera.projectionType = PROJECTION_PARALLEL;
        RegisterHostInterface(&scene);
    }
    void TearDown() override { RegisterHostInterface(nullptr); }

    // The frame after one render of a 1-pixel marker on the node at this screen position, in
    // the host's mode.
    std::unique_ptr<RecordingFrame> MarkerRender(float screenX, float screenY, float red,
                                                 float green) {
        const std::string name = "Node" + std::to_string(nodes++);
        scene.AddNode(name)->SetPositionKey(0, {screenX, -screenY, 0.0f});
        auto frame = std::make_unique<RecordingFrame>(3, 3, &camera);
        EXPECT_EQ(RenderPixelMarker(tarnel, *frame, name, Color(red, green, 1.0f),
                                    {_RC_NEAR, GetParam()}),
                  TRUE);
        return frame;
    }

    TarnelModule tarnel;
    WatchedScene scene;
    RenderInfo camera;
    int nodes = 0;
};

TEST_P(SinglePrecisionHost, MarkerLandsOnThePixelOfTheExactSum) {
    struct Case {
        float screenX;
        int x; // trunc(screenX + 0.5)
    };
    const Case cases[] = {
        {0.49999997f, 0}, // the sum needs 25 bits below its leading one
        {1.5f, 2},
        {16777215.0f, 16777215},
        {-2147483520.0f, -2147483519},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenX);
        const std::vector<PixelCall> calls = MarkerRender(c.screenX, 1.0f, 0.5f, 0.5f)->calls;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().x, c.x);
        EXPECT_EQ(calls.back().y, 1);
    }
}

TEST_P(SinglePrecisionHost, ChannelsAreTheLowBitsOfTheExactProduct) {
    struct Case {
        float component;
        WORD red;   // low 16 bits of trunc(component x 65535)
        WORD green; // the same for -component
    };
    const Case cases[] = {
        {1.52590219e-05f, 0, 0},     // 0.99999999977
        {0.00149538415f, 97, 65439}, // 97.99999998
        {0.0118562598f, 776, 64760}, // 776.99998
        {0.99999994f, 65534, 2},     // 65534.996
        {40000.25f, 41919, 23617},   // 2621416383.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const BMM_Color_64 expected = {c.red, c.green, 65535, 65535};
        EXPECT_TRUE(SamePixel(ModelPixel(Color(c.component, -c.component, 1.0f)), expected));
        const std::unique_ptr<RecordingFrame> frame =
            MarkerRender(1.0f, 1.0f, c.component, -c.component);
        ASSERT_EQ(frame->calls.size(), 2u);
        const BMM_Color_64 got = frame->passed[0];
        EXPECT_TRUE(SamePixel(got, expected))
            << "{" << got.r << ", " << got.g << ", " << got.b << ", " << got.a << "}";
    }
}

std::string PrecisionTestName(const ::testing::TestParamInfo<unsigned>& info) {
    return info.param == _PC_24 ? "Bits24" : info.param == _PC_53 ? "Bits53" : "Bits64";
}

INSTANTIATE_TEST_SUITE_P(Precisions, SinglePrecisionHost, ::testing::Values(_PC_24, _PC_53, _PC_64),
                         PrecisionTestName);

} // namespace
