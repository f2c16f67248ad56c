#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

// standin-host.exe of the build, started on the desktop of this test's thread so that the test
// sees and drives its windows; its output goes to files of folder.
class HostProgram {
public:
    HostProgram(const std::vector<std::string>& arguments, const std::string& folder);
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

private:
    HANDLE process = nullptr;
    DWORD processId = 0;
    std::string outPath;
    std::string errPath;
};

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
