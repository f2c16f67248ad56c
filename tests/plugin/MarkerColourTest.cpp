#include <cmath>
#include <gtest/gtest.h>

#include "TestHost.h"

namespace {

class MarkerColour : public MarkerHost {};

// The stored colour with one component in the given channel, beside the two ends of the
// nominal range in the others, and the pixel it must give.
Color WithComponent(int channel, float c) {
    return channel == 0   ? Color(c, 0.0f, 1.0f)
           : channel == 1 ? Color(1.0f, c, 0.0f)
                          : Color(0.0f, 1.0f, c);
}

BMM_Color_64 WithChannel(int channel, WORD w) {
    return channel == 0   ? BMM_Color_64{w, 0, 65535, 65535}
           : channel == 1 ? BMM_Color_64{65535, w, 0, 65535}
                          : BMM_Color_64{0, 65535, w, 65535};
}

// Each component becomes its channel as the truncated product with 65535, formed in double
// and kept to its low 16 bits; alpha is always opaque. A size-1 marker hands the pixel to the
// host twice, and the frame keeps it.
TEST_F(MarkerColour, ChannelsAreTruncatedProductsWithOpaqueAlpha) {
    struct Case {
        float component;
        WORD channel;
    };
    const Case cases[] = {
        {0.0f, 0},      {1.0f, 65535}, {0.5f, 32767}, {-1.0f, 1},    {2.0f, 65534},  {1e6f, 48576},
        {-1e6f, 16960}, {1e30f, 0},    {NAN, 0},      {INFINITY, 0}, {-INFINITY, 0}, {1e-9f, 0},
    };
    PlaceOnScreen(10.0f, 20.0f);
    for (const Case& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            SCOPED_TRACE(::testing::Message() << c.component << " in channel " << channel);
            RecordingFrame storage(64, 48, &camera);
            ASSERT_EQ(RenderOnto(&storage, 1, "Box01", WithComponent(channel, c.component)), TRUE);
            ASSERT_EQ(storage.calls, Calls({{Across, 10, 20, 1}, {Down, 10, 20, 1}}));
            const BMM_Color_64 want = WithChannel(channel, c.channel);
            EXPECT_EQ(storage.passed[0], want);
            EXPECT_EQ(storage.passed[1], want);
            EXPECT_EQ(storage.At(10, 20), want);
        }
    }
}

} // namespace
