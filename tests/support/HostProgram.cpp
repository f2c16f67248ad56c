/*
 * Runs the host program as a child process and collects what it writes. The constructor redirects
 * the child's output and starts it, Wait yields the exit code, and Out and Err read the files
 * back, so they give the complete output only once the child has ended. Forget then deletes the
 * files, and the destructor ends a child that is still running. RunHost goes through these steps
 * in that order.
 */
#include "tests/support/HostProgram.h"

#include <cwchar>
#include <sstream>

#include "standin/WideText.h"

namespace {

// This program's environment less DISPLAY, as CreateProcessW takes one.
std::wstring EnvironmentWithoutDisplay() {
    wchar_t* strings = GetEnvironmentStringsW();
    std::wstring block;
    // The block is a row of NUL-terminated strings closed by an empty one, as in "A=1\0B=2\0\0",
    // so the step is the length plus one.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        if (wcsncmp(entry, L"DISPLAY=", 8) != 0) {
            block += entry;
            // Appending entry stops at its NUL, so the terminator has to be added separately.
            block += L'\0';
        }
    }
    FreeEnvironmentStringsW(strings);
    // The extra NUL closes the block. It also keeps the result from being empty, which the
    // constructor would take as a request to pass on the whole environment.
    return block + L'\0';
}

// The desktop of this thread, as a child process is told to start on it.
std::wstring ThreadDesktop() {
    wchar_t name[128] = {};
    // The size is in bytes and leaves out the last element, which stays zero and so ends the name.
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name,
                              sizeof name - sizeof name[0], nullptr);
    return std::wstring(L"WinSta0\\") + name;
}

} // namespace

// When the start fails, process stays null: Started is then false and Wait returns -1.
HostProgram::HostProgram(const std::vector<std::string>& arguments, const std::string& folder,
                         const HostSurroundings& surroundings)
    : outPath(folder + "\\host-stdout.txt"), errPath(folder + "\\host-stderr.txt") {
    const std::wstring program = WideFromUtf8(HostProgramPath());
    std::wstring commandLine = WideFromUtf8(HostCommandLine(arguments));
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    if (surroundings.brokenOutput) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE unread = nullptr;
        HANDLE written = nullptr;
        CreatePipe(&unread, &written, &inherit, 0);
        CloseHandle(out);
        // Both pipe ends are inheritable, so the read end must be closed before the child starts.
        // Otherwise the child would hold a copy of it and its writes would not fail.
        CloseHandle(unread);
        DeleteFileA(outPath.c_str());
        out = written;
        // The empty path tells Out and Forget that there is no output file.
        outPath.clear();
    }
    std::wstring environment;
    if (surroundings.withoutDisplay) {
        environment = EnvironmentWithoutDisplay();
    }
    // Must outlive the CreateProcessW call, since startup holds a pointer into it.
    std::wstring desktop = ThreadDesktop();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started = {};
    // The handles reach the child only because inheritance is TRUE. A null environment passes on
    // this program's own, and the Unicode flag is needed for the wide block.
    if (CreateProcessW(
            program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
            environment.empty() ? nullptr : environment.data(), nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        process = started.hProcess;
        processId = started.dwProcessId;
    }
    CloseHandle(out);
    CloseHandle(err);
}

HostProgram::~HostProgram() {
    if (process != nullptr) {
        // A timeout of 0 only asks whether the child has ended, without waiting.
        if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
            TerminateProcess(process, 99);
        }
        CloseHandle(process);
    }
}

int HostProgram::Wait() {
    // A guard against a hung host, not a measure of speed.
    if (process == nullptr || WaitForSingleObject(process, 120000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    // Codes above the int range turn negative: 0xC0000005 is returned as -1073741819.
    return static_cast<int>(code);
}

std::string HostProgram::Out() const {
    return outPath.empty() ? std::string() : ReadFile(outPath);
}

std::string HostProgram::Err() const {
    return ReadFile(errPath);
}

void HostProgram::Forget() const {
    if (!outPath.empty()) {
        DeleteFileA(outPath.c_str());
    }
    DeleteFileA(errPath.c_str());
}

HWND HostProgram::WaitForWindow(const char* caption) const {
    HWND found = nullptr;
    WaitUntil([&] {
        // Other programs may have windows with the same caption, so the search goes on behind each
        // mismatch. When it runs out, found is null, which is also the result after the last try.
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

HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder,
                const HostSurroundings& surroundings) {
    HostRun run;
    {
        // The inner scope ends a child that outlasted Wait before the result is returned.
        HostProgram program(arguments, folder, surroundings);
        run.exitCode = program.Wait();
        run.out = program.Out();
        run.err = program.Err();
        program.Forget();
    }
    return run;
}

// An empty line in the middle is kept, but a final line end adds none: "a\r\n\r\nb\r\n" gives "a",
// "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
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
