#include <gtest/gtest.h>

#include "ValidateRun.h"

namespace {

struct BrokenModule {
    const char* name;
    int check;            // the check meant to catch it
    const char* result;   // how that check's line starts
    const char* evidence; // what the report must say of the fault
};

const BrokenModule BROKEN[] = {
    {"CrashInRender", 5,
     "[FAIL] 5 render: crashed with 0xC0000005 (access violation, writing 0x00000000 in "
     "CrashInRender.flt+0x",
     ") at step \"class 0 defaults (1 x 1)\""},
    // The host's PutPixels faults on the bitmap the module passes it.
    {"CrashInPutPixels", 5,
     "[FAIL] 5 render: crashed with 0xC0000005 (access violation, reading 0x00000000 in "
     "bmm.dll+0x",
     ") at step \"class 0 defaults (1 x 1)\""},
    {"SavePastBlock", 4, "[FAIL] 4 settings: 1 finding",
     "class 0 SaveConfigure into 16 bytes: seen changed 0 guard bytes before the block and 8 "
     "after it, expected exactly 16 bytes written"},
    {"RenderNeverReturns", 5, "[FAIL] 5 render: class 0 defaults (1 x 1): Render did not return",
     "within 10 s"},
    // Each of these ends the check's process with status 0 in the middle of a render; none
    // of them is the check finishing.
    {"StackPointerZero", 5, "[FAIL] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"ExitProcessInRender", 5, "[FAIL] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"TerminateProcessInRender", 5, "[FAIL] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    // The module writes the child's final line itself, tallies and all, before ending it.
    {"ForgedDone", 5, "[FAIL] 5 render: ended without finishing, with exit code 0,",
     "at step \"class 0 defaults (1 x 1)\""},
    {"WrongVersion", 2, "[FAIL] 2 load: 1 finding", "LibVersion: seen 100, expected 110"},
    {"NoExports", 1, "[FAIL] 1 image: 1 finding",
     "exports by name: seen none, expected LibDescription, LibNumberClasses, LibClassDesc and "
     "LibVersion"},
};

void PrintTo(const BrokenModule& broken, std::ostream* out) {
    *out << broken.name;
}

class ValidateBrokenModule : public ::testing::TestWithParam<BrokenModule> {};

// The validator stands (a report to its end, exit 1), and the check meant for the fault names
// it; the checks before it pass, so the fault is the only thing found wrong up to there.
TEST_P(ValidateBrokenModule, IsCaughtByItsCheck) {
    const BrokenModule& broken = GetParam();
    const std::string folder = FreshTestFolder(std::string("validate-") + broken.name);
    const ValidateRun run = RunValidate({FixturePath(broken.name), "--level=3"}, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::string line = CheckLine(run, broken.check);
    EXPECT_EQ(line.rfind(broken.result, 0), 0u) << line;
    std::string report;
    for (const std::string& text : run.lines) {
        report += text + "\n";
    }
    EXPECT_TRUE(Contains(report, broken.evidence));
    for (int before = 1; before < broken.check; ++before) {
        EXPECT_EQ(CheckLine(run, before).rfind("[pass]", 0), 0u) << CheckLine(run, before);
    }
    // A module the host would not load leaves the later checks nothing to run on.
    for (int after = 3; broken.check <= 2 && after <= 7; ++after) {
        const std::string expected = after == 6 ? "[ -- ]" : "[skip]";
        EXPECT_EQ(CheckLine(run, after).rfind(expected, 0), 0u) << CheckLine(run, after);
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("result: NOT safe to load", 0), 0u) << run.lines.back();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ValidateBrokenModule, ::testing::ValuesIn(BROKEN),
                         [](const auto& info) { return std::string(info.param.name); });

// The same module without a fault passes: what the broken ones fail on is their fault.
TEST(ValidateSoundModule, PassesEveryCheckThatRuns) {
    const std::string folder = FreshTestFolder("validate-SoundFilter");
    const ValidateRun run = RunValidate({FixturePath("SoundFilter"), "--level", "3"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const int number : {1, 2, 3, 4, 5, 7}) {
        EXPECT_EQ(CheckLine(run, number).rfind("[pass]", 0), 0u) << CheckLine(run, number);
    }
    EXPECT_EQ(CheckLine(run, 6), "[ -- ] 6 dialogs: from level 4");
}

} // namespace
