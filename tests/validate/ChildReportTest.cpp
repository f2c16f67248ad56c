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

// The frames under the crash line reach the outcome whole, in their order, names with spaces
// and bars included; frame lines before any crash line, or of another form, are no frames.
TEST(ChildEnding, KeepsTheFramesUnderTheCrashLine) {
    ChildReport report(TOKEN);
    report.Take("frame scan 0x00001000 0x00000000 Planted.flt|Before");
    report.Take("step a");
    report.Take("crash 0xC0000005 (access violation, reading 0x00000000 in bmm.dll+0x10C0)");
    report.Take(
        "frame fault 0x000010C0 0x00000000 bmm.dll|?PutPixels@Bitmap@@QAEHHHHPAUBMM_Color_64@@@Z");
    report.Take("frame scan 0x00001035 0x00000035 My Filter.flt|Fixture|Render");
    report.Take("frame frame-pointer 0x0007E301 0x00000000 standin-host.exe|");
    report.Take("frame scan 0x00401000 0x00000000 |");
    report.Take("frame sideways 0x00001000 0x00000000 X.flt|Y");
    report.Take("frame scan 0x1000 X.flt|Y");
    const ChildOutcome outcome = report.Outcome(0xC0000005, false);
    struct Expected {
        FrameFound found;
        std::uintptr_t offset;
        std::uintptr_t exportOffset;
        const char* module;
        const char* exportName;
    };
    const Expected expected[] = {
        {FrameFound::Fault, 0x10C0, 0, "bmm.dll", "?PutPixels@Bitmap@@QAEHHHHPAUBMM_Color_64@@@Z"},
        {FrameFound::StackScan, 0x1035, 0x35, "My Filter.flt", "Fixture|Render"},
        {FrameFound::FramePointer, 0x7E301, 0, "standin-host.exe", ""},
        {FrameFound::StackScan, 0x401000, 0, "", ""},
    };
    ASSERT_EQ(outcome.stack.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StackFrame& frame = outcome.stack[i];
        EXPECT_EQ(static_cast<int>(frame.found), static_cast<int>(expected[i].found)) << i;
        EXPECT_EQ(frame.offset, expected[i].offset) << i;
        EXPECT_EQ(frame.exportOffset, expected[i].exportOffset) << i;
        EXPECT_STREQ(frame.module, expected[i].module) << i;
        EXPECT_STREQ(frame.exportName, expected[i].exportName) << i;
    }
}

// The limit reached is the parent's own ending of the child, whatever it had sent.
TEST(ChildEnding, TimedOutWhateverWasSent) {
    ChildReport report(TOKEN);
    report.Take("step a");
    report.Take(Done(1, 0, 0));
    EXPECT_EQ(static_cast<int>(report.Outcome(1, true).end), static_cast<int>(End::TimedOut));
}

} // namespace
