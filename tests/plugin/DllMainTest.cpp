#include <gtest/gtest.h>
#include <windows.h>

#include "filter/ModuleInstance.h"
#include "standin/library/controls/ControlState.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

// The entry routine built from the plug-in's objects, called with the codes the loader uses.
class EntryRoutine : public ::testing::Test {
protected:
    void TearDown() override { DllMain(nullptr, DLL_PROCESS_DETACH, nullptr); }

    HINSTANCE first = GetModuleHandleA(nullptr);
    HINSTANCE second = reinterpret_cast<HINSTANCE>(0x10000000);
};

TEST_F(EntryRoutine, AttachRecordsTheInstanceOnce) {
    ASSERT_EQ(moduleInstance, nullptr);
    const int preparations = CustomControlPreparations();
    EXPECT_EQ(DllMain(first, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(moduleInstance, first);
    EXPECT_EQ(DllMain(second, DLL_PROCESS_ATTACH, nullptr), FALSE);
    EXPECT_EQ(moduleInstance, first);
    EXPECT_EQ(CustomControlPreparations(), preparations + 1);
}

TEST_F(EntryRoutine, DetachClearsSoThatTheNextAttachRecordsAgain) {
    const int preparations = CustomControlPreparations();
    EXPECT_EQ(DllMain(first, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(DllMain(first, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(moduleInstance, nullptr);
    EXPECT_EQ(DllMain(second, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(moduleInstance, second);
    EXPECT_EQ(CustomControlPreparations(), preparations + 2);
}

TEST_F(EntryRoutine, ThreadCodesAndUnknownCodesTouchNothing) {
    EXPECT_EQ(DllMain(first, DLL_PROCESS_ATTACH, nullptr), TRUE);
    const int preparations = CustomControlPreparations();
    for (DWORD reason : {DWORD(DLL_THREAD_ATTACH), DWORD(DLL_THREAD_DETACH), DWORD(4), DWORD(99)}) {
        EXPECT_EQ(DllMain(second, reason, nullptr), TRUE) << reason;
        EXPECT_EQ(moduleInstance, first);
    }
    EXPECT_EQ(CustomControlPreparations(), preparations);
}

} // namespace
