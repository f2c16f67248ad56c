// The validator's verdict on a check's child, from the lines that reached it and its exit
// code: only the child's own final report, adding up, and then the matching exit code, are a
// check that finished.
#include <gtest/gtest.h>

#include "tests/support/HostProgram.h"
#include "validate/ChildReport.h"

namespace {

// Given both to the report under test and to the done line. A done line with another token does
// not count as the child's end, as ForgedDoneWithoutTheToken shows.
const char TOKEN[] = "5EC0DE5EC0DE5EC0";

// Builds a final line from the counts the child claims to have sent. They are given apart from the
// lines of a case, which is how a case makes the two disagree. Warnings come after the token, so a
// case that claims one must write TOKEN out.
std::string Done(int steps, int notes, int fails, const char* token = TOKEN, int warns = 0) {
    LineTallies sent;
    sent.steps = steps;
    sent.notes = notes;
    sent.fails = fails;
    sent.warns = warns;
    return DoneLine(sent, token);
}

// One child run as the parent sees it: the lines in order of arrival, the exit code of the
// process, and the verdict these must lead to.
struct Ending {
    const char* name;
    std::vector<std::string> lines;
    DWORD exitCode;
    ChildOutcome::End end;
    const char* mismatch; // the start of what the verdict says did not add up
};

// Names the case in a failure message in place of a dump of the structure's bytes.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

using End = ChildOutcome::End;

// The numbers in Done are claims to hold against the lines beside them. Passed claims two steps
// and one note, and just those arrive. A finished check needs the right token, the done line last,
// equal tallies and exit code 1 with failures or 0 without. Text of no known kind is not tallied.
// Without a done line, exit code 3 means hung only when a hang line came too, while an exception
// code means crashed even with no crash line. Keep "step a" as the last step of each new row,
// since the test expects it.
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
     "but lines it did not send came in: it sent 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines, and 1 step, 0 note, 0 warn, 1 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines arrived"},
    {"WarningsAloneEndWithZero",
     {"step a", "warn a\tx\ty\t-1\t0", Done(1, 0, 0, TOKEN, 1)},
     0,
     End::Finished,
     ""},
    {"WarningsLeaveTheExitCodeToFailures",
     {"step a", "warn a\tx\ty\t-1\t0", Done(1, 0, 0, TOKEN, 1)},
     1,
     End::Unfinished,
     "after it had reported that it finished"},
    {"WarningItDidNotSend",
     {"step a", "warn planted by the module", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in: it sent 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines, and 1 step, 0 note, 1 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines arrived"},
    {"TimeLineItDidNotSend",
     {"step a", "time 0\t1\t1\t1\t1\t1\t-1", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in"},
    {"TimeLineOfNoFormItDidNotSend",
     {"step a", "time planted by the module", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in"},
    // The child's crash handler and watchdog end its process after their lines, so such a
    // line before its done line is planted, and counts against the tallies as any other.
    {"CrashLineItDidNotSend",
     {"step a", "crash 0xC0000005 (access violation) planted by the module", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in: it sent 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines, and 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 1 crash, 0 frame and 0 hang lines arrived"},
    {"FrameLineItDidNotSend",
     {"step a", "frame scan\t0x00001000\t0x00000000\tX.flt\tY", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in: it sent 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 0 frame and 0 hang lines, and 1 step, 0 note, 0 warn, 0 fail, 0 skip, 0 "
     "time, 0 crash, 1 frame and 0 hang lines arrived"},
    {"FrameLineOfNoFormItDidNotSend",
     {"step a", "frame planted by the module", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in"},
    {"HangLineItDidNotSend",
     {"step a", "hang a did not return within 10 s", Done(1, 0, 0)},
     0,
     End::Unfinished,
     "but lines it did not send came in"},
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
    // A new report for each case, so no tallies or steps carry over from another.
    ChildReport report(TOKEN);
    for (const std::string& line : ending.lines) {
        report.Take(line);
    }
    // The second argument says whether the parent's time limit was reached. It was not in these
    // cases, so the lines and the exit code decide.
    const ChildOutcome outcome = report.Outcome(ending.exitCode, false);
    EXPECT_EQ(static_cast<int>(outcome.end), static_cast<int>(ending.end));
    // Searching backwards from position 0 tests for a prefix. An empty expectation is a prefix of
    // any text, so the next check also demands that the mismatch is empty exactly when none is
    // expected.
    EXPECT_EQ(outcome.mismatch.rfind(ending.mismatch, 0), 0u) << outcome.mismatch;
    EXPECT_EQ(outcome.mismatch.empty(), ending.mismatch[0] == '\0') << outcome.mismatch;
    EXPECT_EQ(outcome.lastStep, "a"); // the last step line, wherever it stood
}

// The names become parts of test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Lines, ChildEnding, ::testing::ValuesIn(ENDINGS),
                         [](const auto& info) { return std::string(info.param.name); });

// The frames under the crash line reach the outcome whole, in their order, names with spaces
// and bars included; frame lines before any crash line, or of another form, are no frames,
// and a later crash line starts a stack of its own.
TEST(ChildEnding, KeepsTheFramesUnderTheCrashLine) {
    ChildReport report(TOKEN);
    // No crash line has come yet, so this frame belongs to no stack and must be dropped.
    report.Take("frame scan\t0x00001000\t0x00000000\tPlanted.flt\tBefore");
    report.Take("step a");
    // Opens a stack that holds the frame below until the next crash line discards it. Neither
    // planted frame may show up in the outcome.
    report.Take("crash 0xC0000005 (access violation, planted by the module)");
    report.Take("frame scan\t0x00002000\t0x00000000\tPlanted.flt\tUnder");
    report.Take("crash 0xC0000005 (access violation, reading 0x00000000 in bmm.dll+0x10C0)");
    // The literals join into one line. Its fields, parted by tabs, are how the frame was found,
    // its offset, the distance from the export, the module and the export's name.
    report.Take(
        "frame "
        "fault\t0x000010C0\t0x00000000\tbmm.dll\t?PutPixels@Bitmap@@QAEHHHHPAUBMM_Color_64@@@Z");
    report.Take("frame scan\t0x00001035\t0x00000035\tMy Filter.flt\tFixture|Render");
    // The line ends in a tab: an empty export name is still a field, and the frame counts.
    report.Take("frame frame-pointer\t0x0007E301\t0x00000000\tstandin-host.exe\t");
    // Module and export are both empty here, and the frame is still kept with its offset.
    report.Take("frame scan\t0x00401000\t0x00000000\t\t");
    // From here on no line is a frame: this one has an unknown word for how it was found, the next
    // lacks fields, the third has a signed distance and the last uses spaces where tabs belong.
    report.Take("frame sideways\t0x00001000\t0x00000000\tX.flt\tY");
    report.Take("frame scan\t0x1000\tX.flt\tY");
    report.Take("frame scan\t0x00001000\t-0x1\tX.flt\tY");
    report.Take("frame scan 0x00001000 0x00000000 X.flt|Y");
    const ChildOutcome outcome = report.Outcome(0xC0000005, false);
    EXPECT_EQ(static_cast<int>(outcome.end), static_cast<int>(End::Crashed));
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
    // Four of the eight frame lines after the second crash line are well formed. The assertion
    // ends the test on another count, before the loop could index past the stack.
    ASSERT_EQ(outcome.stack.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const StackFrame& frame = outcome.stack[i];
        EXPECT_EQ(static_cast<int>(frame.found), static_cast<int>(expected[i].found)) << i;
        EXPECT_EQ(frame.offset, expected[i].offset) << i;
        EXPECT_EQ(frame.exportOffset, expected[i].exportOffset) << i;
        // Compares the text, not the addresses of the two strings.
        EXPECT_STREQ(frame.module, expected[i].module) << i;
        EXPECT_STREQ(frame.exportName, expected[i].exportName) << i;
    }
}

// The limit reached is the parent's own ending of the child, whatever it had sent.
TEST(ChildEnding, TimedOutWhateverWasSent) {
    ChildReport report(TOKEN);
    report.Take("step a");
    report.Take(Done(1, 0, 0));
    // The report already holds a done line that adds up, yet the true flag outranks both it and
    // the exit code.
    EXPECT_EQ(static_cast<int>(report.Outcome(1, true).end), static_cast<int>(End::TimedOut));
}

// What a check's reporter writes, read back by the validator's side: every field of every kind
// of line, with what would break a line (tabs, line ends) made spaces.
TEST(ChildLines, ReadBackAsTheReporterWroteThem) {
    const std::string path = FreshTestFolder("validate-child-lines") + "\\lines.txt";
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Checked before the standard output is redirected, since a failed assertion returns at once
    // and would leave the handle changed for the tests that follow.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Kept so that the process's own output can be put back after the reporter has written.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    {
        // The reporter is made, used and destroyed while the file stands in for standard output,
        // so it finds the file whenever it looks the handle up.
        CheckReporter reporter;
        // The pair marks seeded case 17 in round 2; the tab in the text must come back as a space.
        reporter.Step("class 0 seeded case 17\t(3 x 4)", {17, 2});
        reporter.Note("fine\nso far");
        // Sent without a mark, which must read back as case -1 and round 0.
        reporter.Warn("class 1 ClassName", "\"Twin\", the name of class 0 as well",
                      "a name no other class has");
        // A failure of a single text, with no seen or expected part, must come back as that text
        // alone.
        reporter.Fail("one text");
        reporter.Fail("class 0 seeded case 17 (3 x 4)", "a\r\nb", "c", {17, 2});
        RenderTime time;
        time.classIndex = 1;
        time.width = 640;
        time.height = 480;
        time.renders = 3;
        time.medianSeconds = 1.25e-6;
        time.slowestSeconds = 0.5;
        reporter.Time(time);
        // A size of zero by zero stands for the seeded cases, which have no one frame size. The
        // other fields keep their values from the first line, apart from the slowest case, set
        // next.
        time.width = time.height = 0;
        time.slowestCase = 9999;
        reporter.Time(time);
        reporter.Skip("no\tdisplay");
        // Must come last: a line after it would make the check unfinished. Its tallies cover what
        // this reporter sent above.
        reporter.Done(TOKEN);
    }
    // Put back before the file is closed, so that standard output never refers to a closed handle.
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    CloseHandle(file);
    ChildReport report(TOKEN);
    for (const std::string& line : Lines(ReadFile(path))) {
        report.Take(line);
    }
    // Exit code 1 matches the two failures sent; with 0 the outcome would be unfinished. The
    // warning has no part in this.
    const ChildOutcome outcome = report.Outcome(1, false);
    EXPECT_EQ(static_cast<int>(outcome.end), static_cast<int>(End::Finished)) << outcome.mismatch;
    EXPECT_EQ(outcome.lastStep, "class 0 seeded case 17 (3 x 4)");
    EXPECT_EQ(outcome.lastStepMark.seededCase, 17);
    EXPECT_EQ(outcome.lastStepMark.round, 2);
    EXPECT_EQ(outcome.notes, std::vector<std::string>{"fine so far"});
    EXPECT_EQ(outcome.skips, std::vector<std::string>{"no display"});
    // Warnings and failures share one list in the order sent: the warning, the single text, then
    // the marked failure. The count is asserted because the lines below index into it.
    ASSERT_EQ(outcome.findings.size(), 3u);
    // Two of the three findings, as the warning is not counted.
    EXPECT_EQ(outcome.Failures(), 2);
    const Finding& warning = outcome.findings[0];
    EXPECT_EQ(warning.kind, Finding::Kind::Warning);
    EXPECT_EQ(warning.what, "class 1 ClassName");
    EXPECT_EQ(warning.seen, "\"Twin\", the name of class 0 as well");
    EXPECT_EQ(warning.expected, "a name no other class has");
    EXPECT_EQ(warning.mark.seededCase, -1);
    EXPECT_EQ(warning.mark.round, 0);
    EXPECT_EQ(FindingText(outcome.findings[1]), "one text");
    const Finding& failure = outcome.findings[2];
    EXPECT_EQ(failure.kind, Finding::Kind::Failure);
    // The carriage return and the line feed each became a space, hence the two between a and b.
    EXPECT_EQ(FindingText(failure), "class 0 seeded case 17 (3 x 4): seen a  b, expected c");
    EXPECT_EQ(failure.mark.seededCase, 17);
    EXPECT_EQ(failure.mark.round, 2);
    // Asserted before the two entries are indexed below.
    ASSERT_EQ(outcome.renderTimes.size(), 2u);
    const RenderTime& sized = outcome.renderTimes[0];
    EXPECT_EQ(sized.classIndex, 1);
    EXPECT_EQ(RenderTimeFrames(sized), "640 x 480");
    EXPECT_EQ(sized.renders, 3);
    // The comparison allows a few units in the last place, so the line must carry enough digits:
    // written with six decimals, 1.25e-6 would come back as 0.000001.
    EXPECT_DOUBLE_EQ(sized.medianSeconds, 1.25e-6);
    EXPECT_DOUBLE_EQ(sized.slowestSeconds, 0.5);
    // The first line was sent with no slowest case set, and -1 says so after the trip.
    EXPECT_EQ(sized.slowestCase, -1);
    // The zero size sent above is shown as words in place of "0 x 0".
    EXPECT_EQ(RenderTimeFrames(outcome.renderTimes[1]), "seeded cases");
    EXPECT_EQ(outcome.renderTimes[1].slowestCase, 9999);
}

} // namespace
