#include <gtest/gtest.h>

#include <regex>

#include "ReportChecks.h"
#include "validate/CheckList.h"

namespace {

using Json = nlohmann::json;

struct BrokenModule {
    const char* name;
    int check;            // the check meant to catch it
    const char* status;   // that check's status
    const char* result;   // how that check's line starts
    const char* evidence; // what the report must say of the fault
};

const BrokenModule BROKEN[] = {
    {"CrashInRender", 5, "crash",
     "[CRASH] 5 render: crashed with 0xC0000005 (access violation, writing 0x00000000 in "
     "CrashInRender.flt+0x",
     ") at step \"class 0 defaults (1 x 1)\""},
    // The host's PutPixels faults on the bitmap the module passes it.
    {"CrashInPutPixels", 5, "crash",
     "[CRASH] 5 render: crashed with 0xC0000005 (access violation, reading 0x00000000 in "
     "bmm.dll+0x",
     ") at step \"class 0 defaults (1 x 1)\""},
    {"SavePastBlock", 4, "fail", "[FAIL] 4 settings: 1 finding",
     "class 0 SaveConfigure into 16 bytes: seen changed 0 guard bytes before the block and 8 "
     "after it, expected exactly 16 bytes written"},
    // The random blocks are numbered as the render check's seeded cases are, and are not
    // those cases: no replay by --case.
    {"ChangeOnRefusal", 4, "fail", "[FAIL] 4 settings: ",
     "class 0 after refusing the random 0 block: seen settings changed at byte 12, expected the "
     "settings as they were"},
    {"RenderNeverReturns", 5, "hang",
     "[HANG] 5 render: class 0 defaults (1 x 1): Render did not return", "within 10 s"},
    // Each of these ends the check's process with status 0 in the middle of a render; none
    // of them is the check finishing, so the check crashed.
    {"StackPointerZero", 5, "crash", "[CRASH] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"ExitProcessInRender", 5, "crash",
     "[CRASH] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"TerminateProcessInRender", 5, "crash",
     "[CRASH] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    // The module writes the child's final line itself, tallies and all, before ending it.
    {"ForgedDone", 5, "crash", "[CRASH] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"UnreadablePixelsOnWideFrames", 5, "fail", "[FAIL] 5 render: 5 findings",
     "seen PutPixels(0, 0, 1) handed pixels at an unreadable address, expected pixels the host "
     "can read"},
    {"WrongVersion", 2, "fail", "[FAIL] 2 load: 1 finding", "LibVersion: seen 100, expected 110"},
    {"NoExports", 1, "fail", "[FAIL] 1 image: 1 finding",
     "exports by name: seen none, expected LibDescription, LibNumberClasses, LibClassDesc and "
     "LibVersion"},
    // Sound on one thread; on four at once the last render to store its settings in the
    // static record has the others draw their second coat from them.
    {"StaticWorkingState", 9, "fail", "[FAIL] 9 threads: 5 findings",
     " at once: seen PutPixels call 2 was PutPixels("},
};

// Whether the check waits on the one numbered, directly or through another.
bool WaitsOn(const CheckDefinition& check, int number) {
    for (const int waited : check.waitsOn) {
        if (waited == number || WaitsOn(CheckList()[waited - 1], number)) {
            return true;
        }
    }
    return false;
}

void PrintTo(const BrokenModule& broken, std::ostream* out) {
    *out << broken.name;
}

std::string Report(const ValidateRun& run) {
    std::string report;
    for (const std::string& text : run.lines) {
        report += text + "\n";
    }
    return report;
}

class ValidateBrokenModule : public ::testing::TestWithParam<BrokenModule> {};

// The validator stands (a report to its end, exit 1), and the check meant for the fault names
// it with its status; the checks before it pass, so the fault is the only thing found wrong up
// to there. The JSON and JUnit reports say the same.
TEST_P(ValidateBrokenModule, IsCaughtByItsCheck) {
    const BrokenModule& broken = GetParam();
    const std::string folder = FreshTestFolder(std::string("validate-") + broken.name);
    AskedRun asked;
    asked.module = FixturePath(broken.name);
    const ReportedRun reported = RunWithReports(asked, folder);
    const ValidateRun& run = reported.run;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string line = CheckLine(run, broken.check);
    EXPECT_EQ(line.rfind(broken.result, 0), 0u) << line;
    EXPECT_TRUE(Contains(Report(run), broken.evidence));
    // The dialogs check runs from level 4.
    for (const CheckDefinition& before : CheckList()) {
        if (before.number < broken.check) {
            const std::string expected = before.firstLevel > 3 ? "[not run]" : "[pass]";
            EXPECT_EQ(CheckLine(run, before.number).rfind(expected, 0), 0u)
                << CheckLine(run, before.number);
        }
    }
    // The checks that wait on the one that caught the fault are not run, each naming it (a
    // module without exports fails check 2 as well, which the others wait on); the dialogs
    // check, above the level, says so instead.
    const int blocker = broken.check == 1 ? 2 : broken.check;
    const std::string status = CheckJson(reported, blocker).at("status");
    const std::string ended = status == "crash" ? "crashed" : status == "hang" ? "hung" : "failed";
    for (const CheckDefinition& after : CheckList()) {
        if (!WaitsOn(after, blocker)) {
            continue;
        }
        const std::string expected =
            "[not run] " + std::to_string(after.number) + " " + after.name + ": " +
            (after.firstLevel > 3 ? "from level " + std::to_string(after.firstLevel)
                                  : "waits on check " + std::to_string(blocker) + " " +
                                        CheckList()[blocker - 1].name + ", which " + ended);
        EXPECT_EQ(CheckLine(run, after.number), expected);
        const Json& json = CheckJson(reported, after.number);
        EXPECT_EQ(json.at("status"), "not run");
        EXPECT_TRUE(json.at("seconds").is_null());
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("result: NOT safe to load", 0), 0u) << run.lines.back();

    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(CheckJson(reported, broken.check).at("status"), broken.status);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ValidateBrokenModule, ::testing::ValuesIn(BROKEN),
                         [](const auto& info) { return std::string(info.param.name); });

// The same module without a fault passes: what the broken ones fail on is their fault. Its
// render times: each frame size of level 3, three renders each, and the seeded cases.
TEST(ValidateSoundModule, PassesEveryCheckThatRuns) {
    const std::string folder = FreshTestFolder("validate-SoundFilter");
    AskedRun asked;
    asked.module = FixturePath("SoundFilter");
    const ReportedRun reported = RunWithReports(asked, folder);
    EXPECT_EQ(reported.run.exitCode, 0) << reported.run.err;
    for (const int number : {1, 2, 3, 4, 5, 7, 8, 9}) {
        EXPECT_EQ(CheckLine(reported.run, number).rfind("[pass]", 0), 0u)
            << CheckLine(reported.run, number);
    }
    EXPECT_EQ(CheckLine(reported.run, 6), "[not run] 6 dialogs: from level 4");
    ExpectReportsHoldTheRun(reported, asked);
    std::vector<std::pair<std::string, int>> times;
    for (const Json& time : CheckJson(reported, 5).at("renderTimes")) {
        times.emplace_back(time.at("frames"), time.at("renders"));
    }
    EXPECT_EQ(times, (std::vector<std::pair<std::string, int>>{
                         {"1 x 1", 3}, {"2 x 2", 3}, {"64 x 48", 3}, {"seeded cases", 100}}));
}

// Two classes of one name are legal, so the module is safe to load, with a warning.
TEST(ValidateWarnings, TwoClassesOfOneNameWarn) {
    const std::string folder = FreshTestFolder("validate-TwoClassesOneName");
    AskedRun asked;
    asked.module = FixturePath("TwoClassesOneName");
    const ReportedRun reported = RunWithReports(asked, folder);
    EXPECT_EQ(reported.run.exitCode, 0) << reported.run.err;
    const std::string name = "\"Twin <&> \"Fixture\" \x01 caf\xE9\"";
    EXPECT_EQ(CheckLine(reported.run, 3).rfind("[warn] 3 descriptors: " + name, 0), 0u)
        << CheckLine(reported.run, 3);
    EXPECT_TRUE(Contains(Report(reported.run),
                         "       warning: class 1 ClassName: seen " + name +
                             ", the name of class 0 as well, expected a name no other class of "
                             "the module has\n"));
    ExpectReportsHoldTheRun(reported, asked);
    const Json& check = CheckJson(reported, 3);
    EXPECT_EQ(check.at("status"), "warn");
    ASSERT_EQ(check.at("findings").size(), 1u);
    const Json& warning = check.at("findings")[0];
    EXPECT_EQ(warning.at("kind"), "warn");
    // JSON escapes the control character; the code page's byte is no UTF-8 and is replaced.
    EXPECT_EQ(warning.at("seen"), "\"Twin <&> \"Fixture\" \x01 caf\xEF\xBF\xBD\", the name of "
                                  "class 0 as well");
    EXPECT_EQ(reported.json.at("result").at("verdict"), "safe to load, with warnings");
}

// --warnings-fail makes the same warning a failure, of the check and of the run.
TEST(ValidateWarnings, FailWithWarningsFail) {
    const std::string folder = FreshTestFolder("validate-TwoClassesOneName-fail");
    AskedRun asked;
    asked.module = FixturePath("TwoClassesOneName");
    asked.warningsFail = true;
    const ReportedRun reported = RunWithReports(asked, folder);
    EXPECT_EQ(reported.run.exitCode, 1) << reported.run.err;
    EXPECT_EQ(CheckLine(reported.run, 3).rfind("[FAIL] 3 descriptors: ", 0), 0u)
        << CheckLine(reported.run, 3);
    EXPECT_TRUE(
        Contains(CheckLine(reported.run, 3), "1 warning, which fail the check by --warnings-fail"));
    ASSERT_FALSE(reported.run.lines.empty());
    EXPECT_TRUE(Contains(reported.run.lines[0], "warnings fail"));
    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(CheckJson(reported, 3).at("status"), "fail");
    EXPECT_EQ(reported.json.at("result").at("verdict"), "NOT safe to load");
}

struct Failed {
    long long seededCase;
    int round;
    std::string what;
};

bool operator==(const Failed& a, const Failed& b) {
    return a.seededCase == b.seededCase && a.round == b.round && a.what == b.what;
}

void PrintTo(const Failed& failed, std::ostream* out) {
    *out << failed.what << " (round " << failed.round << ")";
}

// The render check's findings on the module that fails every frame wider than 64 pixels, with
// the first five failing cases in the order run.
std::vector<Failed> RenderFindings(const ReportedRun& reported) {
    std::vector<Failed> findings;
    for (const Json& finding : CheckJson(reported, 5).value("findings", Json::array())) {
        findings.push_back({finding.at("case"), finding.at("round"), finding.at("what")});
        // Each failing case is one the fault is in: a frame wider than 64.
        std::smatch size;
        const std::string what = finding.at("what");
        EXPECT_TRUE(std::regex_search(what, size, std::regex("\\(([0-9]+) x [0-9]+\\)")));
        EXPECT_GT(std::stoi(size[1]), 64) << what;
    }
    EXPECT_EQ(findings.size(), 5u);
    return findings;
}

ReportedRun Shuffled(const std::string& name, std::uint64_t seed, bool shuffle, int repeat = 1) {
    AskedRun asked;
    asked.module = FixturePath(name);
    asked.seed = seed;
    asked.shuffle = shuffle;
    asked.repeat = repeat;
    const std::string folder =
        FreshTestFolder("validate-order-" + name + "-" + std::to_string(seed) +
                        (shuffle ? "-s" : "") + "-" + std::to_string(repeat));
    ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    return reported;
}

// --shuffle draws the order of the checks and of each check's cases from the seed: the same
// seed runs them in the same order again, so the report's seed replays the order too; another
// seed gives another order. Without it, the table's order and the cases' own.
TEST(ValidateOrder, ComesFromTheSeed) {
    const char fixture[] = "UnreadablePixelsOnWideFrames";
    const ReportedRun inOrder = Shuffled(fixture, 1, false);
    const ReportedRun first = Shuffled(fixture, 1, true);
    const ReportedRun again = Shuffled(fixture, 1, true);
    const ReportedRun other = Shuffled(fixture, 2, true);

    std::vector<int> table;
    for (const CheckDefinition& check : CheckList()) {
        table.push_back(check.number);
    }
    EXPECT_EQ(CheckOrder(inOrder), table);
    EXPECT_EQ(CheckOrder(first), CheckOrder(again));
    EXPECT_NE(CheckOrder(first), CheckOrder(inOrder));
    EXPECT_NE(CheckOrder(first), CheckOrder(other));

    const std::vector<Failed> listed = RenderFindings(inOrder);
    for (std::size_t i = 1; i < listed.size(); ++i) {
        EXPECT_LT(listed[i - 1].seededCase, listed[i].seededCase) << "not in the cases' order";
    }
    const std::vector<Failed> drawn = RenderFindings(first);
    EXPECT_EQ(drawn, RenderFindings(again));
    EXPECT_NE(drawn, listed);
    EXPECT_NE(drawn, RenderFindings(other));
}

// A crash under --shuffle names the case the order drew first, replayed by the same seed.
TEST(ValidateOrder, ACrashNamesTheCaseItStoppedAt) {
    const ReportedRun runs[] = {Shuffled("CrashInRender", 3, true),
                                Shuffled("CrashInRender", 3, true),
                                Shuffled("CrashInRender", 4, true)};
    const Json& first = CheckJson(runs[0], 5);
    EXPECT_EQ(first.at("status"), "crash");
    EXPECT_EQ(first.at("lastStep"), CheckJson(runs[1], 5).at("lastStep"));
    EXPECT_NE(first.at("lastStep"), CheckJson(runs[2], 5).at("lastStep"));
}

// --repeat runs every case of every check that has cases that many times; the checks of the
// module's file, exports and descriptors have none.
TEST(ValidateRepeat, RunsEachCaseThatManyTimes) {
    const ReportedRun once = Shuffled("SoundFilter", 5, false, 1);
    const ReportedRun thrice = Shuffled("SoundFilter", 5, true, 3);
    EXPECT_EQ(thrice.run.exitCode, 0) << thrice.run.err;
    const auto summary = [](const ReportedRun& reported, int number) {
        return CheckJson(reported, number).at("summary").get<std::string>();
    };
    EXPECT_TRUE(Contains(summary(once, 5), "class 0: 113 renders,"));
    EXPECT_TRUE(Contains(summary(thrice, 5), "class 0: 339 renders,"));
    EXPECT_TRUE(Contains(summary(thrice, 5), "100 seeded cases (seed 5), each 3 times;"));
    EXPECT_TRUE(Contains(summary(once, 4), "hostile blocks: 12 refused, 0 taken"));
    EXPECT_TRUE(Contains(summary(thrice, 4), "hostile blocks: 36 refused, 0 taken"));
    EXPECT_TRUE(Contains(summary(thrice, 7),
                         "300 filters of each class created and deleted; 30 loads and unloads"));
    EXPECT_TRUE(Contains(summary(once, 9), "class 0: 12 seeded rounds of four renders at once "
                                           "(seed 5), each filter on a thread of its own"));
    EXPECT_TRUE(Contains(summary(thrice, 9), "class 0: 12 seeded rounds of four renders at once "
                                             "(seed 5), each 3 times, each filter"));
    for (const int number : {1, 2, 3}) {
        EXPECT_EQ(summary(once, number), summary(thrice, number));
    }
    for (const Json& time : CheckJson(thrice, 5).at("renderTimes")) {
        EXPECT_EQ(time.at("renders"), time.at("width").is_null() ? 300 : 9) << time;
    }
}

} // namespace
