#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "TestHost.h"
#include "WindowProbe.h"
#include "tests/support/LoadedImage.h"

namespace {

// The loaded module's own entry point, named by its PE header, called with the codes the
// loader uses. It constructs the statics on the first attach and hands every call to DllMain.
class EntryPoint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        entry = EntryPointOf(tarnel.module);
        ASSERT_NE(entry, nullptr);
    }

    // Whatever a test did, the module is attached again with its own instance before the
    // loader detaches it.
    void TearDown() override {
        if (entry != nullptr) {
            entry(own, DLL_PROCESS_DETACH, nullptr);
            entry(own, DLL_PROCESS_ATTACH, nullptr);
        }
    }

    BOOL Call(HINSTANCE instance, DWORD reason) { return entry(instance, reason, nullptr); }

    // The instance recorded at attach is where the dialogs find their templates: the about
    // box's caption when it is the module's, nothing when the template is not there.
    std::vector<std::string> AboutBoxCaptions() {
        std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
        EXPECT_NE(filter, nullptr);
        WindowProbe probe;
        EXPECT_TRUE(probe.Hooked());
        if (filter != nullptr) {
            EXPECT_EQ(filter->ShowAbout(nullptr), -1);
        }
        return probe.captions;
    }

    const std::vector<std::string> ABOUT_BOX = {"About Tarnel Generator"};
    const std::vector<std::string> NO_TEMPLATE = {};

    const int preparationsBeforeLoad = BridgeCustomControlPreparations();
    TarnelModule tarnel;
    HINSTANCE own = tarnel.module;
    HINSTANCE program = GetModuleHandleA(nullptr); // holds no template of the plug-in
    DllEntry entry = nullptr;
};

TEST_F(EntryPoint, LoadingAttachesOnceWithTheModulesInstance) {
    EXPECT_EQ(BridgeCustomControlPreparations(), preparationsBeforeLoad + 1);
    EXPECT_EQ(AboutBoxCaptions(), ABOUT_BOX);
}

TEST_F(EntryPoint, SecondAttachIsRefusedAndKeepsTheFirstInstance) {
    const int preparations = BridgeCustomControlPreparations();
    EXPECT_EQ(Call(program, DLL_PROCESS_ATTACH), FALSE);
    EXPECT_EQ(Call(own, DLL_PROCESS_ATTACH), FALSE);
    EXPECT_EQ(BridgeCustomControlPreparations(), preparations);
    EXPECT_EQ(AboutBoxCaptions(), ABOUT_BOX);
}

TEST_F(EntryPoint, DetachClearsSoThatTheNextAttachRecordsAgain) {
    EXPECT_EQ(Call(own, DLL_PROCESS_DETACH), TRUE);
    EXPECT_EQ(AboutBoxCaptions(), NO_TEMPLATE);
    EXPECT_EQ(Call(program, DLL_PROCESS_ATTACH), TRUE);
    EXPECT_EQ(AboutBoxCaptions(), NO_TEMPLATE);
    EXPECT_EQ(BridgeCustomControlPreparations(), preparationsBeforeLoad + 2);
    EXPECT_EQ(Call(program, DLL_PROCESS_ATTACH), FALSE);

    EXPECT_EQ(Call(program, DLL_PROCESS_DETACH), TRUE);
    EXPECT_EQ(Call(own, DLL_PROCESS_ATTACH), TRUE);
    EXPECT_EQ(AboutBoxCaptions(), ABOUT_BOX);
    EXPECT_EQ(BridgeCustomControlPreparations(), preparationsBeforeLoad + 3);
}

TEST_F(EntryPoint, ThreadCodesAndUnknownCodesChangeNothing) {
    const int preparations = BridgeCustomControlPreparations();
    const DWORD reasons[] = {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, 4, 99, 0xFFFFFFFFu};
    for (DWORD reason : reasons) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(Call(program, reason), TRUE);
        EXPECT_EQ(AboutBoxCaptions(), ABOUT_BOX);
    }
    // Still attached: none of them counted as a detach.
    EXPECT_EQ(Call(program, DLL_PROCESS_ATTACH), FALSE);
    EXPECT_EQ(BridgeCustomControlPreparations(), preparations);
}

TEST_F(EntryPoint, ModuleStillWorksAfterDetachAndAttachWithItsOwnInstance) {
    ClassDescriptor* descriptor = tarnel.classDesc(0);
    ASSERT_NE(descriptor, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Call(own, DLL_PROCESS_DETACH), TRUE);
        ASSERT_EQ(Call(own, DLL_PROCESS_ATTACH), TRUE);
        EXPECT_EQ(tarnel.numberClasses(), 1);
        EXPECT_EQ(tarnel.version(), 110u);
        EXPECT_EQ(tarnel.classDesc(0), descriptor);
        EXPECT_STREQ(tarnel.Descriptor().ClassName(), "Tarnel");

        TestScene scene;
        TestNode node("Box01", {3.0f, -4.0f, 0.0f});
        scene.nodes.push_back(&node);
        RegisterHostInterface(&scene);
        RenderInfo camera = ScreenAlignedCamera();
        RecordingFrame storage(16, 16, &camera);
        HostBitmap map(&storage);
        std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
        ASSERT_NE(filter, nullptr);
        SettingsBlock block = SettingsBlock::Tagged();
        block.SetName("Box01");
        block.SetSize(1);
        ASSERT_EQ(filter->LoadConfigure(block.data()), TRUE);
        filter->SetSource(&map);
        EXPECT_EQ(filter->Render(), TRUE);
        EXPECT_EQ(storage.calls, Calls({{Across, 3, 4, 1}, {Down, 3, 4, 1}}));
        RegisterHostInterface(nullptr);
        EXPECT_EQ(AboutBoxCaptions(), ABOUT_BOX);
    }
    EXPECT_EQ(BridgeCustomControlPreparations(), preparationsBeforeLoad + 3);
}

} // namespace
