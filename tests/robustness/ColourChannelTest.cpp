#include <gtest/gtest.h>
#include <memory>

#include "MarkerModel.h"
#include "PixelMarkerRender.h"
#include "RenderInfo.h"
#include "WatchedScene.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/TarnelModule.h"

namespace {

// A channel is the low 16 bits of the truncated product with 65535, inside the 32-bit range
// and beyond it, whatever rounding and precision the host has set. The products sit on both
// sides of both ends of that range, and well beyond it, with fractions that rounding up, down
// or to nearest would each carry to the wrong integer.
TEST(ColourChannels, ProductsAroundAndBeyondThe32BitRangeInEveryRounding) {
    struct Case {
        float component;
        WORD red;   // low 16 bits of trunc(component x 65535)
        WORD green; // the same for -component
    };
    const Case cases[] = {
        {0.5f, 32767, 32769},          // 32767.5
        {1.0f / 3.0f, 21845, 43691},   // 21845.00065
        {0.999f, 65469, 67},           // 65469.47
        {32768.4921875f, 65023, 513},  // 2147483135.51
        {32768.49609375f, 65279, 257}, // 2147483391.50: the last below 2^31 - 1
        {32768.5f, 65535, 1},          // 2147483647.5: the first beyond, and the last
                                       // negative product inside the range
        {32768.50390625f, 255, 65281}, // 2147483903.50
        {32768.5078125f, 511, 65025},  // 2147484159.49
        {40000.25f, 41919, 23617},     // 2621416383.75
        {65535.99609375f, 65280, 256}, // 4294901504.0039
        {8388607.5f, 32768, 32768},    // 549747392512.5
        {16777215.0f, 1, 65535},       // 1099494785025
        {3.0e9f, 41472, 24064},        // 196605000000000
    };
    const FloatingPointMode modes[] = {
        {_RC_NEAR, _PC_64}, {_RC_DOWN, _PC_64}, {_RC_UP, _PC_64}, {_RC_CHOP, _PC_64},
        {_RC_NEAR, _PC_53}, {_RC_DOWN, _PC_53}, {_RC_UP, _PC_53}, {_RC_CHOP, _PC_53},
    };
    TarnelModule tarnel;
    ASSERT_TRUE(tarnel.Loaded());
    WatchedScene scene;
    scene.AddNode("Box01")->SetPositionKey(0, {1.0f, -1.0f, 0.0f});
    RegisterHostInterface(&scene);
    RenderInfo camera;
    camera.projectionType = PROJECTION_PARALLEL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const BMM_Color_64 expected = {c.red, c.green, 65535, 65535};
        EXPECT_TRUE(SamePixel(ModelPixel(Color(c.component, -c.component, 1.0f)), expected));
        for (const FloatingPointMode& mode : modes) {
            SCOPED_TRACE(std::string("rounding ") + RoundingName(mode.rounding) + ", " +
                         PrecisionName(mode.precision) + " precision");
            RecordingFrame storage(3, 3, &camera);
            ASSERT_EQ(RenderPixelMarker(tarnel, storage, "Box01",
                                        Color(c.component, -c.component, 1.0f), mode),
                      TRUE);
            ASSERT_EQ(storage.calls.size(), 2u);
            EXPECT_TRUE(SamePixel(storage.At(1, 1), expected))
                << "{" << storage.At(1, 1).r << ", " << storage.At(1, 1).g << ", "
                << storage.At(1, 1).b << ", " << storage.At(1, 1).a << "}";
        }
    }
    RegisterHostInterface(nullptr);
}

} // namespace
