#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

// How a run's surroundings differ from this test program's own.
struct HostSurroundings {
    bool brokenOutput = false;   // the standard output is a pipe nobody reads
    bool withoutDisplay = false; // DISPLAY is not in the environment
};

// standin-host.exe of the build, beside this test program, started with UTF-8 arguments on
// the desktop of this test's thread, so that the test sees and drives its windows; its
// output goes to files of folder. A program still running at the end is ended.
class HostProgram {
public:
    HostProgram(const std::vector<std::string>& arguments, const std::string& folder,
                const HostSurroundings& surroundings = {});
    ~HostProgram();
    HostProgram(const HostProgram&) = delete;
    HostProgram& operator=(const HostProgram&) = delete;

    bool Started() const { return process != nullptr; }
    // A top-level window of the program with that caption, once it is there and enabled; null
    // when none comes.
    HWND WaitForWindow(const char* caption) const;
    // The exit code, or -1 when the program has not ended after a generous while.
    int Wait();
    std::string Out() const;
    std::string Err() const;
    // Removes the output files.
    void Forget() const;

private:
    HANDLE process = nullptr;
    DWORD processId = 0;
    std::string outPath;
    std::string errPath;
};

// What a run of standin-host.exe left behind.
struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the host program to its end and collects what it said.
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder,
                const HostSurroundings& surroundings = {});

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

::testing::AssertionResult Contains(const std::string& text, const std::string& part);

// Whether the condition came true before the patience ran out.
template <class Condition> bool WaitUntil(Condition condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) {
            return true;
        }
        Sleep(10);
    }
    return false;
}
