#pragma once

#include <string>

// How a check, running in its own child process, tells the validator what it does and finds:
// one line per event on the standard output, written through at once, so that the parent
// knows the step the child had reached when it crashed or hung.
//   step TEXT   the step that starts now
//   note TEXT   what was seen, for the report
//   fail TEXT   a finding: what was seen against what was expected
//   skip TEXT   the check cannot run here, and why
//   crash CODE TEXT   an exception no one handled, with where it came from
//   hang TEXT   a call that did not return in time
class CheckReporter {
public:
    CheckReporter();

    void Step(const std::string& text);
    void Note(const std::string& text);
    void Fail(const std::string& text);
    // A finding as "what: seen ..., expected ...".
    void Fail(const std::string& what, const std::string& seen, const std::string& expected);
    void Skip(const std::string& text);

    int Findings() const { return findings; }

    // What a crash handler or watchdog writes: no allocation, no locks of the C run time.
    static void WriteRaw(const char* line);

private:
    void Write(const char* kind, const std::string& text);

    int findings = 0;
};

std::string Hex(unsigned long value);
