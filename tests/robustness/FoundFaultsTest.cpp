#include <gtest/gtest.h>
#include <memory>

#include "MarkerModel.h"
#include "RenderInfo.h"
#include "WatchedScene.h"
#include "WatchedStorage.h"
#include "standin/HostSession.h"
#include "tests/support/TarnelModule.h"

namespace {

// The benchmark found a frame's colour conversion costing more than all the host calls of the
// frame; the channel now converts directly while the product with 65535 stays inside the
// 32-bit range, and through the remainder beyond it. Both sides of that edge, through the DLL.
TEST(FoundFaults, ColourChannelsOnBothSidesOfTheDirectConversion) {
    struct Case {
        float component;
        WORD red;   // low 16 bits of trunc(component x 65535)
        WORD green; // the same for -component
    };
    const Case cases[] = {
        {32768.4921875f, 65023, 513}, // products 2147483135.5 and its negative
        {32768.49609375f, 65279, 257},
        {32768.5f, 65535, 1}, // 2147483647.5: the last product converted directly
        {32768.50390625f, 255, 65281},
        {32768.5078125f, 511, 65025},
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
        WatchedStorage storage(3, 3, &camera, 0);
        Bitmap map(&storage);
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Box01");
        block.SetSize(1);
        block.SetColor(c.component, -c.component, 1.0f);
        std::unique_ptr<ImageFilter> filter(tarnel.CreateFilter());
        ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
        filter->SetSource(&map);
        ASSERT_EQ(filter->Render(nullptr), TRUE);
        const BMM_Color_64 expected = {c.red, c.green, 65535, 65535};
        EXPECT_TRUE(SamePixel(storage.At(1, 1), expected));
        EXPECT_TRUE(SamePixel(ModelPixel(Color(c.component, -c.component, 1.0f)), expected));
    }
    RegisterHostInterface(nullptr);
}

} // namespace
