/*
 * Loads the module once for reference answers, then a thousand times more, checking that each load
 * answers the same, creates a filter and is gone afterwards. Ask collects the answers into a
 * ModuleAnswers, and RenderOnce adds a full render in some of the rounds. The order of lifetimes
 * matters: a filter is released before the TarnelModule it came from, and the registered host
 * interface is cleared before the scene it points to goes out of scope.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "MarkerModel.h"
#include "RenderInfo.h"
#include "WatchedScene.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/TarnelModule.h"

namespace {

// Everything the exports and the descriptor tell a host about the module.
struct ModuleAnswers {
    // The texts are copies, so the first answers stay valid after their module has been unloaded.
    std::string description;
    int classes = 0;
    std::uint32_t version = 0;
    bool descriptorPresent = false;
    bool otherIndicesEmpty = false;
    int isPublic = 0;
    std::string className;
    std::string category;
    SuperClassId superClass = 0;
    std::uint32_t idA = 0;
    std::uint32_t idB = 0;

    bool operator==(const ModuleAnswers& o) const {
        return description == o.description && classes == o.classes && version == o.version &&
               descriptorPresent == o.descriptorPresent &&
               otherIndicesEmpty == o.otherIndicesEmpty && isPublic == o.isPublic &&
               className == o.className && category == o.category && superClass == o.superClass &&
               idA == o.idA && idB == o.idB;
    }
};

ModuleAnswers Ask(const TarnelModule& tarnel) {
    ModuleAnswers a;
    a.description = tarnel.description();
    a.classes = tarnel.numberClasses();
    a.version = tarnel.version();
    a.otherIndicesEmpty = tarnel.classDesc(1) == nullptr && tarnel.classDesc(-1) == nullptr;
    const PluginDescriptor descriptor = tarnel.Descriptor();
    a.descriptorPresent = static_cast<bool>(descriptor);
    // Without a descriptor the remaining fields keep their defaults, so two such answers still
    // compare equal.
    if (descriptor) {
        a.isPublic = descriptor.IsPublic();
        a.className = descriptor.ClassName();
        a.category = descriptor.Category();
        a.superClass = descriptor.SuperClass();
        a.idA = descriptor.ClassID().PartA();
        a.idB = descriptor.ClassID().PartB();
    }
    return a;
}

// One frame through a filter of this load: the marker lands where it should.
void RenderOnce(const TarnelModule& tarnel, int round) {
    WatchedScene scene;
    // With this camera screen y is the negated node y, so the marker centres on (5, 4).
    scene.AddNode("Box01")->SetPositionKey(0, {5.0f, -4.0f, 0.0f});
    RegisterHostInterface(&scene);
    RenderInfo camera;
    camera.projectionType = PROJECTION_PARALLEL;
    RecordingFrame storage(12, 10, &camera);
    HostBitmap map(&storage);

    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName("Box01");
    block.SetSize(3);
    block.SetColor(1.0f, 0.0f, 0.5f);
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr) << "round " << round;
    ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE) << "round " << round;
    filter->SetSource(&map);
    EXPECT_EQ(filter->Render(nullptr), TRUE) << "round " << round;
    // Half of 65535 is 32767.5, which is truncated, not rounded.
    const BMM_Color_64 marker = {65535, 0, 32767, 65535};
    // Size 3 covers (4..6, 4) and (5, 3..5). These two pixels lie on different arms, and (4, 5)
    // lies between the arms.
    EXPECT_TRUE(SamePixel(storage.At(4, 4), marker)) << "round " << round;
    EXPECT_TRUE(SamePixel(storage.At(5, 5), marker)) << "round " << round;
    EXPECT_TRUE(SamePixel(storage.At(4, 5), RecordingFrame::Background())) << "round " << round;
    // Three writes for each arm; the centre is written twice.
    EXPECT_EQ(storage.calls.size(), 6u) << "round " << round;
    // Released while the host interface, the scene and the map are all still there.
    filter.reset();
    RegisterHostInterface(nullptr);
}

TEST(ModuleReload, AThousandLoadsAnswerTheSameAndEachFreeUnloads) {
    // A copy attached beforehand would keep the handle non-null after every unload below and make
    // those checks meaningless.
    ASSERT_EQ(GetModuleHandleA("TRNL.FLT"), nullptr);
    ModuleAnswers first;
    {
        TarnelModule tarnel;
        ASSERT_TRUE(tarnel.Loaded());
        first = Ask(tarnel);
    }
    ASSERT_TRUE(first.descriptorPresent);
    EXPECT_EQ(first.classes, 1);
    EXPECT_EQ(first.version, 110u);
    EXPECT_EQ(first.className, "Tarnel");

    for (int round = 0; round < 1000; ++round) {
        {
            TarnelModule tarnel;
            ASSERT_TRUE(tarnel.Loaded()) << "round " << round;
            ASSERT_TRUE(Ask(tarnel) == first) << "round " << round;
            std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
            ASSERT_NE(filter, nullptr) << "round " << round;
            EXPECT_STREQ(filter->Description(), "Tarnel") << "round " << round;
            // The filter goes before RenderOnce makes its own and before the end of this scope
            // unloads the module.
            filter.reset();
            // Rounds 0, 50 and so on up to 950: twenty renders.
            if (round % 50 == 0) {
                RenderOnce(tarnel, round);
            }
        }
        // The module really went: the next round attaches afresh.
        ASSERT_EQ(GetModuleHandleA("TRNL.FLT"), nullptr) << "round " << round;
    }
}

} // namespace
