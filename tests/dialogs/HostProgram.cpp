/*
 * Starts the host program as a child process with its output redirected to two files, and finds
 * its windows by caption and process id. The constructor launches it and keeps the process handle;
 * WaitForWindow, Wait, Out and Err then observe it from outside. A failed launch leaves the handle
 * null, which Wait reports as -1. The output is complete only after Wait has returned the exit
 * code.
 */
#include "HostProgram.h"

#include <cstring>

#include "UserInput.h"

HostProgram::HostProgram(const std::vector<std::string>& arguments, const std::string& folder)
    : outPath(folder + "\\host-stdout.txt"), errPath(folder + "\\host-stderr.txt") {
    const std::string program = HostProgramPath();
    const std::string commandLine = HostCommandLine(arguments);
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    // On this test's own desktop, where the test sees its windows.
    char desktop[128] = "WinSta0\\";
    // Appends the desktop's name to the window station, giving for example WinSta0\Default.
    GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME,
                              desktop + std::strlen(desktop), sizeof desktop - std::strlen(desktop),
                              nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started = {};
    // CreateProcessA takes a writable, zero-terminated command line, so the string is copied into
    // a buffer.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // Handle inheritance has to be on, or the child could not use the standard handles named in
    // startup.
    if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        process = started.hProcess;
        processId = started.dwProcessId;
    }
    // The child has its own inherited copies; these are closed whether or not the launch worked.
    CloseHandle(out);
    CloseHandle(err);
}

HostProgram::~HostProgram() {
    if (process != nullptr) {
        // A zero timeout only asks whether the program still runs, as after a failed assertion; it
        // is then ended so that no window outlives the test.
        if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
            TerminateProcess(process, 99);
        }
        CloseHandle(process);
    }
}

int HostProgram::Wait() {
    // A guard against a hung host, not a measure of speed.
    if (process == nullptr || WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
}

std::string HostProgram::Out() const {
    return ReadFile(outPath);
}

std::string HostProgram::Err() const {
    return ReadFile(errPath);
}

HWND HostProgram::WaitForWindow(const char* caption) const {
    HWND found = nullptr;
    WaitUntil([&] {
        // Goes on past windows of other processes with the same caption. A dialog is disabled
        // while a modal one is open above it, so requiring an enabled window also waits for that
        // one to close. When no window fits, the loop ends with found null, which is what a
        // timeout returns.
        for (found = FindWindowExA(nullptr, nullptr, nullptr, caption); found != nullptr;
             found = FindWindowExA(nullptr, found, nullptr, caption)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == processId && IsWindowVisible(found) && IsWindowEnabled(found)) {
                return true;
            }
        }
        return false;
    });
    return found;
}
