#include <gtest/gtest.h>

#include "ValidateRun.h"
#include "tests/support/TarnelModule.h"

namespace {

struct Usage {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* said; // on the error output for a usage error, else on the output
};

const Usage USAGES[] = {
    {"NoModule", {"--level", "2"}, 2, "validate: no module given"},
    {"UnknownOption", {"X.flt", "--levels=2"}, 2, "validate: unknown option --levels"},
    {"SurplusArgument", {"X.flt", "Y.flt"}, 2, "validate: unexpected argument \"Y.flt\""},
    {"LevelOutOfRange", {"X.flt", "--level=6"}, 2, "validate: --level must be 1 to 5, not \"6\""},
    {"LevelNotANumber", {"X.flt", "--level", "high"}, 2, "--level must be 1 to 5, not \"high\""},
    {"SeedNotANumber", {"X.flt", "--seed=-4"}, 2, "--seed must be a whole number, not \"-4\""},
    {"ValueMissing", {"X.flt", "--log"}, 2, "validate: --log needs a value"},
    {"HostDirMissing", {"X.flt", "--host-dir"}, 2, "validate: --host-dir needs a value"},
    {"HostDirNoFolder",
     {"X.flt", "--host-dir=absent"},
     2,
     "validate: --host-dir absent is no folder"},
    {"Help", {"--help"}, 0, "usage: standin-host validate MODULE.flt [--level 1-5]"},
    {"ShortHelp", {"X.flt", "-h"}, 0, "usage: standin-host validate MODULE.flt [--level 1-5]"},
};

void PrintTo(const Usage& usage, std::ostream* out) {
    *out << usage.name;
}

class ValidateUsage : public ::testing::TestWithParam<Usage> {};

TEST_P(ValidateUsage, FollowsTheProgramsConventions) {
    const Usage& usage = GetParam();
    const std::string folder = FreshTestFolder(std::string("validate-usage-") + usage.name);
    std::vector<std::string> command = {"validate"};
    command.insert(command.end(), usage.arguments.begin(), usage.arguments.end());
    const HostRun run = RunHost(command, folder);
    EXPECT_EQ(run.exitCode, usage.exitCode);
    EXPECT_TRUE(Contains(usage.exitCode == 2 ? run.err : run.out, usage.said));
}

INSTANTIATE_TEST_SUITE_P(Arguments, ValidateUsage, ::testing::ValuesIn(USAGES),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1 runs the first three checks and names the level each other one starts at; the
// equals form of an option is the spaced form.
TEST(ValidateLevels, LevelOneRunsTheFirstThreeChecks) {
    const std::string folder = FreshTestFolder("validate-level-1");
    const ValidateRun run = RunValidate({TarnelModulePath(), "--level=1"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const int number : {1, 2, 3}) {
        EXPECT_EQ(CheckLine(run, number).rfind("[pass]", 0), 0u) << CheckLine(run, number);
    }
    EXPECT_EQ(CheckLine(run, 4), "[ -- ] 4 settings: from level 2");
    EXPECT_EQ(CheckLine(run, 5), "[ -- ] 5 render: from level 3");
    EXPECT_EQ(CheckLine(run, 6), "[ -- ] 6 dialogs: from level 4");
    EXPECT_EQ(CheckLine(run, 7), "[ -- ] 7 lifetimes: from level 3");
}

std::string WithoutTime(const std::string& line) {
    return line.substr(0, line.rfind(" ("));
}

// A seed replays its cases: the same seed renders the same pixels, another seed others.
TEST(ValidateSeed, ReplaysTheSameCases) {
    const std::string folder = FreshTestFolder("validate-seed");
    const ValidateRun first =
        RunValidate({TarnelModulePath(), "--level", "3", "--seed", "7"}, folder);
    const ValidateRun again = RunValidate({TarnelModulePath(), "--level", "3", "--seed=7"}, folder);
    const ValidateRun other =
        RunValidate({TarnelModulePath(), "--level", "3", "--seed", "8"}, folder);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.front(), again.lines.front());
    EXPECT_TRUE(Contains(first.lines.front(), "level 3, seed 7"));
    EXPECT_EQ(WithoutTime(CheckLine(first, 5)), WithoutTime(CheckLine(again, 5)));
    EXPECT_NE(WithoutTime(CheckLine(first, 5)), WithoutTime(CheckLine(other, 5)));
}

} // namespace
