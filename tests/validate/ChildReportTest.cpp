// The validator's verdict on a check's child, from the lines that reached it and its exit
// code: only the child's own final report, adding up, and then the matching exit code, are a
// check that finished.
#include <gtest/gtest.h>

#include "validate/ChildReport.h"

namespace {

const char TOKEN[] = "5EC0DE5EC0DE5EC0";

std::string Done(int steps, int notes, int fails, const char* token = TOKEN) {
    LineTallies sent;
    sent.steps = steps;
    sent.notes = notes;
    sent.fails = fails;
    return DoneLine(sent, token);
}

struct Ending {
    const char* name;
    std::vector<std::string> lines;
    DWORD exitCode;
    ChildOutcome::End end;
    const char* mismatch; // the start of what the verdict says did not add up
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

using End = ChildOutcome::End;

const Ending ENDINGS[] = {
    {"Passed", {"step b", "step a", "note fine", Done(2, 1, 0)}, 0, End::Finished, ""},
    {"FoundFaults", {"step a", "fail a: seen x, expected y", Done(1, 0, 1)}, 1, End::Finished, ""},
    {"OutputOfNoKindTakesNoPart",
     {"step a", "the module prints this", Done(1, 0, 0)},
     0,
     End::Finished,
     ""},
    {"EndedSilently", {"step b", "step a"}, 0, End::Unfinished, ""},
    {"ForgedDoneWithoutTheToken",
     {"step a", Done(1, 0, 0, "0123456789ABCDEF")},
     0,
     End::Unfinished,
     ""},
    {"DoneThatIsNotTheLastLine",
     {"step a", Done(1, 0, 0), "note after the end"},
     0,
     End::Unfinished,
     ""},
    {"LinesItDidNotSend",
     {"step a", "fail planted by the module", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in: it sent 1 step, 0 note, 0 fail and 0 skip lines, and "
     "1, 0, 1 and 0 arrived"},
    {"DoneThenAnotherExitCode",
     {"step a", Done(1, 0, 0)},
     7,
     End::Unfinished,
     "after it had reported that it finished"},
    {"FindingsWithExitCode0",
     {"step a", "fail x", Done(1, 0, 1)},
     0,
     End::Unfinished,
     "after it had reported that it finished"},
    {"ExitCodeOfTheWatchdogAlone", {"step a"}, 3, End::Unfinished, ""},
    {"Hung", {"step a", "hang a did not return within 10 s"}, 3, End::Hung, ""},
    {"CrashReported",
     {"step a", "crash 0xC0000005 writing 0x00000000 in X.flt+0x10"},
     0xC0000005,
     End::Crashed,
     ""},
    {"CrashWithoutALine", {"step a"}, 0xC00000FD, End::Crashed, ""},
};

class ChildEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(ChildEnding, DecidesTheVerdict) {
    const Ending& ending = GetParam();
    ChildReport report(TOKEN);
    for (const std::string& line : ending.lines) {
        report.Take(line);
    }
    const ChildOutcome outcome = report.Outcome(ending.exitCode, false);
    EXPECT_EQ(static_cast<int>(outcome.end), static_cast<int>(ending.end));
    EXPECT_EQ(outcome.mismatch.rfind(ending.mismatch, 0), 0u) << outcome.mismatch;
    EXPECT_EQ(outcome.mismatch.empty(), ending.mismatch[0] == '\0') << outcome.mismatch;
    EXPECT_EQ(outcome.lastStep, "a"); // the last step line, wherever it stood
}

INSTANTIATE_TEST_SUITE_P(Lines, ChildEnding, ::testing::ValuesIn(ENDINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit reached is the parent's own ending of the child, whatever it had sent.
TEST(ChildEnding, TimedOutWhateverWasSent) {
    ChildReport report(TOKEN);
    report.Take("step a");
    report.Take(Done(1, 0, 0));
    EXPECT_EQ(static_cast<int>(report.Outcome(1, true).end), static_cast<int>(End::TimedOut));
}

} // namespace
