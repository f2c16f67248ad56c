#pragma once

#include <string>

// How many lines of each kind a check's child sent, or its parent received.
struct LineTallies {
    int steps = 0;
    int notes = 0;
    int fails = 0;
    int skips = 0;

    bool operator==(const LineTallies& other) const {
        return steps == other.steps && notes == other.notes && fails == other.fails &&
               skips == other.skips;
    }
};

// The child's final line: "done step 4 note 1 fail 0 skip 0 token 9F...". Only the child has
// the token, which its parent gave it; the tallies tell whether lines it did not send came in.
std::string DoneLine(const LineTallies& sent, const std::string& token);

// How a check, running in its own child process, tells the validator what it does and finds:
// one line per event on the standard output, written through at once, so that the parent
// knows the step the child had reached when it crashed or hung.
//   step TEXT   the step that starts now
//   note TEXT   what was seen, for the report
//   fail TEXT   a finding: what was seen against what was expected
//   skip TEXT   the check cannot run here, and why
//   done ...    the check finished: the last line, as DoneLine writes it
//   crash TEXT  an exception no one handled, described, with where it came from
//   frame ...   after a crash line, one frame of the stack at the fault (CrashFrames.h)
//   hang TEXT   a call that did not return in time
// Module code can write to the same output, so the parent believes only a done line that is
// the last, carries the token and adds up.
class CheckReporter {
public:
    CheckReporter();

    void Step(const std::string& text);
    void Note(const std::string& text);
    void Fail(const std::string& text);
    // A finding as "what: seen ..., expected ...".
    void Fail(const std::string& what, const std::string& seen, const std::string& expected);
    void Skip(const std::string& text);
    // The last line, once the check has run to its end.
    void Done(const std::string& token);

    int Findings() const { return sent.fails; }

    // What a crash handler or watchdog writes: no allocation, no locks of the C run time.
    static void WriteRaw(const char* line);

private:
    void Write(const char* kind, const std::string& text);

    LineTallies sent;
};

std::string Hex(unsigned long value);
