#include <gtest/gtest.h>

#include "ValidateRun.h"
#include "standin/WideText.h"
#include "tests/support/TarnelModule.h"

namespace {

const char* const CHECKS[] = {"image",  "load",    "descriptors", "settings",
                              "render", "dialogs", "lifetimes"};

// What CI runs on the file a user installs (and on its trapped build): every check, passed.
TEST(ValidateShippedModule, PassesEveryCheckAtLevelFive) {
    const std::string folder = FreshTestFolder("validate-shipped");
    const std::string log = folder + "\\report.txt";
    const ValidateRun run = RunValidate({TarnelModulePath(), "--level", "5", "--log", log}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (int number = 1; number <= 7; ++number) {
        const std::string expected =
            "[pass] " + std::to_string(number) + " " + CHECKS[number - 1] + ": ";
        EXPECT_EQ(CheckLine(run, number).rfind(expected, 0), 0u)
            << "check " << number << ": " << CheckLine(run, number);
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(Contains(run.lines.back(), "7 passed, 0 failed, 0 skipped"));
    // The log holds the whole report, as printed.
    EXPECT_EQ(Lines(ReadFile(log)), run.lines);
}

// A module and a log named outside the code page keep their names through the checks' own
// processes and into the report.
TEST(ValidateShippedModule, NamesOutsideTheCodePageSurvive) {
    const std::string folder = FreshTestFolder("validate-names");
    const std::string name = "modul\xC3\xA9-\xE7\x90\x83.flt";
    const std::string module = folder + "\\" + name;
    const std::string log = folder + "\\rapport-\xE7\x90\x83.txt";
    ASSERT_TRUE(
        CopyFileW(WideFromUtf8(TarnelModulePath()).c_str(), WideFromUtf8(module).c_str(), FALSE));
    const ValidateRun run = RunValidate({module, "--level", "1", "--log", log}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(Contains(run.lines.front(), "\\validate-names\\" + name));
    EXPECT_TRUE(Contains(run.lines.back(), "3 passed, 0 failed"));
    const std::wstring wideLog = WideFromUtf8(log);
    EXPECT_NE(GetFileAttributesW(wideLog.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
