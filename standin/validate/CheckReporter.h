#pragma once

#include <string>
#include <vector>

#include "validate/CheckResult.h"

// How many lines of each kind a check's child sent, or its parent received. Crash, frame and
// hang lines come only from the child's crash handler and its watchdog, which then end the
// process, so a done line always tallies none of them: any that came in before it were
// written by someone else.
struct LineTallies {
    int steps = 0;
    int notes = 0;
    int warns = 0;
    int fails = 0;
    int skips = 0;
    int times = 0;
    int crashes = 0;
    int frames = 0;
    int hangs = 0;

    bool operator==(const LineTallies& other) const {
        return steps == other.steps && notes == other.notes && warns == other.warns &&
               fails == other.fails && skips == other.skips && times == other.times &&
               crashes == other.crashes && frames == other.frames && hangs == other.hangs;
    }
};

// The child's final line: "done step 4 note 1 warn 0 fail 0 skip 0 time 0 crash 0 frame 0
// hang 0 token 9F...". Only the child has the token, which its parent gave it; the tallies
// tell whether lines it did not send came in.
std::string DoneLine(const LineTallies& sent, const std::string& token);

// The fields of a line after its kind, separated by tabs; ReportFields splits them again. A
// tab, line feed or carriage return inside a field becomes a space, so that every event is one
// line whatever a module's texts hold.
std::string JoinedFields(const std::vector<std::string>& fields);
std::vector<std::string> ReportFields(const std::string& text);

// How a check, running in its own child process, tells the validator what it does and finds:
// one line per event on the standard output, written through at once, so that the parent
// knows the step the child had reached when it crashed or hung.
//   step TEXT CASE ROUND                   the step that starts now, and its case
//   note TEXT                              what was seen, for the report
//   warn WHAT SEEN EXPECTED CASE ROUND     legal but suspect
//   fail WHAT SEEN EXPECTED CASE ROUND     a finding: what was seen against what was expected
//   skip TEXT                              the check cannot run here, and why
//   time CLASS WIDTH HEIGHT RENDERS MEDIAN SLOWEST CASE   render times at one frame size
//   done ...                               the check finished: the last line, as DoneLine
//   crash TEXT                             an exception no one handled, described
//   frame FOUND OFFSET DISTANCE MODULE EXPORT   after a crash line, one frame of the stack at
//                                          the fault (CrashFrames.h)
//   hang TEXT                              a call that did not return in time
// CASE is the number of a seeded case or -1, ROUND the round of --repeat or 0 (CaseMark).
// Module code can write to the same output, so the parent believes only a done line that is
// the last, carries the token and adds up.
class CheckReporter {
public:
    CheckReporter();

    void Step(const std::string& text, const CaseMark& mark = {});
    void Note(const std::string& text);
    // A finding that is one text.
    void Fail(const std::string& text);
    void Fail(const std::string& what, const std::string& seen, const std::string& expected,
              const CaseMark& mark = {});
    // Legal but suspect: the check still passes, unless --warnings-fail.
    void Warn(const std::string& what, const std::string& seen, const std::string& expected,
              const CaseMark& mark = {});
    void Skip(const std::string& text);
    void Time(const RenderTime& time);
    // The last line, once the check has run to its end.
    void Done(const std::string& token);

    // Failures found; warnings do not count.
    int Findings() const { return sent.fails; }

    // What a crash handler or watchdog writes: no allocation, no locks of the C run time.
    static void WriteRaw(const char* line);

private:
    void Write(const char* kind, const std::vector<std::string>& fields);

    LineTallies sent;
};

std::string Hex(unsigned long value);
