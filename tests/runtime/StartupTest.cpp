#include <gtest/gtest.h>
#include <string>
#include <windows.h>

#include "standin/PluginEntryPoints.h"
#include "tests/support/LoadedImage.h"
#include "tests/support/TestFiles.h"

namespace {

using EventsFn = const char* (*)();

// The entry point our DLLs of the host's ABI share runs their static initialisers, once, in
// order, before DllMain.
TEST(DllEntryPoint, RunsTheStaticInitialisersOnceBeforeDllMain) {
    HMODULE module =
        LoadLibraryA((TestProgramFolder() + "\\runtime-fixtures\\StartupOrder.dll").c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    const auto events = ExportOf<EventsFn>(module, "StartupEvents");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(std::string(events()), "abM");

    // Another attach through the entry point, as a loader could make after a detach: the
    // statics are not built a second time.
    const DllEntry entry = EntryPointOf(module);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(module, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(entry(module, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(std::string(events()), "abMDM");
    FreeLibrary(module);
}

} // namespace
