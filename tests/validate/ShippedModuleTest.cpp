#include <gtest/gtest.h>

#include "ReportChecks.h"
#include "standin/WideText.h"
#include "tests/support/TarnelModule.h"

namespace {

struct Check {
    int number;
    const char* name;
};

const Check CHECKS[] = {{1, "image"},     {2, "load"},     {3, "descriptors"},
                        {4, "settings"},  {5, "render"},   {6, "dialogs"},
                        {7, "lifetimes"}, {8, "contract"}, {9, "threads"}};

// What CI runs on the file a user installs (and on its trapped build): every check, passed, in
// the text report, the log, the JSON and the JUnit report; the render check timed at each frame
// size of level 5 and over its 10,000 seeded cases.
TEST(ValidateShippedModule, PassesEveryCheckAtLevelFive) {
    const std::string folder = FreshTestFolder("validate-shipped");
    const std::string log = folder + "\\report.txt";
    AskedRun asked;
    asked.module = TarnelModulePath();
    asked.level = 5;
    asked.seed = 42;
    asked.log = log;
    const ReportedRun reported = RunWithReports(asked, folder);
    const ValidateRun& run = reported.run;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const Check& check : CHECKS) {
        const std::string expected =
            "[pass] " + std::to_string(check.number) + " " + check.name + ": ";
        EXPECT_EQ(CheckLine(run, check.number).rfind(expected, 0), 0u)
            << "check " << check.number << ": " << CheckLine(run, check.number);
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(
        Contains(run.lines.back(), "9 pass, 0 warn, 0 fail, 0 skip, 0 crash, 0 hang, 0 not run"));
    // Check 9's rounds of level 5, each drawn as it was alone.
    EXPECT_TRUE(
        Contains(CheckLine(run, 9),
                 "class 0: 128 seeded rounds of four renders at once (seed 42), each filter "
                 "on a thread of its own with its own block, frame and scene; each drew "
                 "what it drew alone, call for call;"))
        << CheckLine(run, 9);
    ExpectReportsHoldTheRun(reported, asked);
    std::vector<std::pair<std::string, int>> times;
    for (const nlohmann::json& time : CheckJson(reported, 5).at("renderTimes")) {
        times.emplace_back(time.at("frames"), time.at("renders"));
    }
    EXPECT_EQ(times, (std::vector<std::pair<std::string, int>>{{"1 x 1", 3},
                                                               {"2 x 2", 3},
                                                               {"1 x 2160", 3},
                                                               {"3840 x 1", 3},
                                                               {"64 x 48", 3},
                                                               {"640 x 480", 3},
                                                               {"1920 x 1080", 3},
                                                               {"3840 x 2160", 3},
                                                               {"seeded cases", 10000}}));

    // No thread, timer or lock in any call, and nothing allocated in a render: no call of the
    // contract's is recorded, though its allocator is watched.
    const nlohmann::json& contract = CheckJson(reported, 8);
    EXPECT_TRUE(contract.at("findings").empty()) << contract.dump();
    EXPECT_TRUE(Contains(contract.at("summary"),
                         "and ShowControl: no thread, timer or lock; no allocation in a render "
                         "(watched imports: malloc)"));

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
    EXPECT_TRUE(Contains(run.lines.back(), "3 pass, 0 warn, 0 fail"));
    const std::wstring wideLog = WideFromUtf8(log);
    EXPECT_NE(GetFileAttributesW(wideLog.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
