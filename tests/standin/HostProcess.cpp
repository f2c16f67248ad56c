/*
 * Runs the host program as a child process for the tests and gathers what it wrote and how it
 * ended. The child's output and error streams go to two files in the caller's folder, which are
 * read back once it has ended and then deleted. The surroundings can take DISPLAY from its
 * environment or give it an output that nobody reads. Two small helpers then split and search the
 * captured text.
 */
#include "HostProcess.h"

#include <cwchar>
#include <sstream>
#include <windows.h>

#include "standin/WideText.h"

namespace {

// This program's environment less DISPLAY, as CreateProcessW takes one.
std::wstring EnvironmentWithoutDisplay() {
    wchar_t* strings = GetEnvironmentStringsW();
    std::wstring block;
    // The block is a run of null-terminated strings closed by an empty one, so each step skips a
    // string and its terminator.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        // The eight characters include the "=", so a variable such as DISPLAYS is kept.
        if (wcsncmp(entry, L"DISPLAY=", 8) != 0) {
            block += entry;
            block += L'\0';
        }
    }
    FreeEnvironmentStringsW(strings);
    // The extra null closes the block.
    return block + L'\0';
}

} // namespace

HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder,
                const HostSurroundings& surroundings) {
    const std::wstring program = WideFromUtf8(HostProgramPath());
    std::wstring commandLine = WideFromUtf8(HostCommandLine(arguments));
    const std::string outPath = folder + "\\host-stdout.txt";
    const std::string errPath = folder + "\\host-stderr.txt";
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    HANDLE unread = nullptr;
    if (surroundings.brokenOutput) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE written = nullptr;
        CreatePipe(&unread, &written, &inherit, 0);
        CloseHandle(out);
        // With the read end closed before the child starts, no reader exists anywhere and the
        // child's writes to its output fail.
        CloseHandle(unread);
        out = written;
    }
    std::wstring environment;
    if (surroundings.withoutDisplay) {
        environment = EnvironmentWithoutDisplay();
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    HostRun run;
    // Handles must be inherited for the redirection to work, and the command line is passed as a
    // writable buffer because CreateProcessW may modify it. A null environment gives the child
    // this program's own.
    if (CreateProcessW(
            program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
            environment.empty() ? nullptr : environment.data(), nullptr, &startup, &process)) {
        // A guard against a hung host, not a measure of speed.
        if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.exitCode = static_cast<int>(code);
        } else {
            // Here run.exitCode keeps its initial value; the 99 is not copied into it.
            TerminateProcess(process.hProcess, 99);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    if (!surroundings.brokenOutput) {
        // With a broken output nothing was redirected to the file, so run.out is left as it was.
        run.out = ReadFile(outPath);
    }
    run.err = ReadFile(errPath);
    DeleteFileA(outPath.c_str());
    DeleteFileA(errPath.c_str());
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        // getline removes the "\n" and this the "\r" of a Windows line end. Blank lines stay as
        // empty strings: "a\r\n\r\nb" gives "a", "" and "b".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << part << "\" not in \"" << text << "\"";
}
