#include <gtest/gtest.h>

#include "ValidateRun.h"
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

} // namespace
