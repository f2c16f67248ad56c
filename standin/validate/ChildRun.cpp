#include "validate/ChildRun.h"

#include <cstdio>

#include "standin/CommandLine.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/ProgramPath.h"
#include "validate/SeededRandom.h"
#include "validate/ValidateChild.h"

namespace {

// Owns both ends of the child's output pipe. A line may arrive split over several reads or drains,
// so its beginning waits in pending until the line end comes.
class EventPipe {
public:
    EventPipe() {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        if (CreatePipe(&read, &write, &inherit, 1 << 16)) {
            // CreatePipe made both ends inheritable, but the child needs only the write end.
            SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
        }
    }
    ~EventPipe() {
        CloseWriteEnd();
        if (read != nullptr) {
            CloseHandle(read);
        }
    }
    HANDLE WriteEnd() const { return write; }
    void CloseWriteEnd() {
        if (write != nullptr) {
            CloseHandle(write);
            write = nullptr;
        }
    }
    // Whatever has arrived, without waiting; false once the pipe is closed and empty.
    bool Drain(ChildReport& report) {
        DWORD available = 0;
        // Peeking does not wait, whereas ReadFile on an empty pipe would block while a write end
        // is open, and the caller could not check its time limit.
        if (!PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr)) {
            return false;
        }
        while (available > 0) {
            char chunk[4096];
            DWORD got = 0;
            // Asks for no more than the peek found, so the read does not wait: 5000 bytes are
            // taken as 4096 and then 904.
            if (!ReadFile(read, chunk, available < sizeof chunk ? available : sizeof chunk, &got,
                          nullptr) ||
                got == 0) {
                return false;
            }
            available -= got;
            for (DWORD i = 0; i < got; ++i) {
                if (chunk[i] == '\n') {
                    report.Take(pending);
                    pending.clear();
                } else if (chunk[i] != '\r') {
                    pending += chunk[i];
                }
            }
        }
        return true;
    }
    // A last line that no line end closed.
    void Finish(ChildReport& report) {
        if (!pending.empty()) {
            report.Take(pending);
            pending.clear();
        }
    }

private:
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    std::string pending;
};

// What the child reads on its standard input and puts in its done line: a number that module
// code cannot have seen, so that a done line it writes is not taken as the child's.
std::string NewToken() {
    // Shifted into the top bits of the seed, the run count makes two seeds differ even when the
    // counter and the tick count read the same.
    static std::uint64_t runs = 0;
    LARGE_INTEGER counter = {};
    QueryPerformanceCounter(&counter);
    SeededRandom random(static_cast<std::uint64_t>(counter.QuadPart) ^ (GetTickCount64() << 20) ^
                        (++runs << 48) ^ GetCurrentProcessId());
    // Sixteen hexadecimal digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(random.Next()));
    return text;
}

// The child's standard input, holding the token and then closed.
HANDLE TokenInput(const std::string& token) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) {
        return nullptr;
    }
    const std::string line = token + "\n";
    DWORD written = 0;
    WriteFile(write, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    // Closed before the child is started, so the child does not inherit this end and meets the end
    // of its input after the token line.
    CloseHandle(write);
    return read;
}

} // namespace

// A limit of 20000 ms with 3 rounds gives 60000 ms. Both factors are widened first, so the product
// is not cut to 32 bits.
ULONGLONG CheckTimeLimitMs(const CheckDefinition& check, const CaseSettings& cases) {
    return static_cast<ULONGLONG>(check.timeLimitMs) * static_cast<ULONGLONG>(cases.repeat);
}

ChildOutcome RunCheckInChild(const CheckDefinition& check, const std::string& module, int level,
                             std::uint64_t seed, const CaseSettings& cases,
                             const std::string& hostFolder, const CaseRequest& request,
                             const std::string& recordFolder) {
    const std::string token = NewToken();
    ChildReport report(token);
    const std::string program = RunningProgramPath();
    std::vector<std::string> arguments = {
        VALIDATE_CHILD_COMMAND,    check.name,           module,
        std::to_string(level),     std::to_string(seed), std::to_string(cases.repeat),
        cases.shuffle ? "1" : "0", hostFolder,           std::to_string(request.seededCase),
        request.artefacts,         recordFolder};
    std::wstring commandLine = WideFromUtf8(CommandLine(program, arguments));
    const ULONGLONG limit = CheckTimeLimitMs(check, cases);
    EventPipe pipe;
    const HANDLE input = TokenInput(token);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = pipe.WriteEnd();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    const ULONGLONG start = GetTickCount64();
    const BOOL started = CreateProcessW(WideFromUtf8(program).c_str(), commandLine.data(), nullptr,
                                        nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    const DWORD startError = GetLastError();
    if (input != nullptr) {
        CloseHandle(input);
    }
    if (!started) {
        ChildOutcome outcome;
        outcome.problem =
            "the check's process did not start (" + WindowsErrorText(startError, program) + ")";
        return outcome;
    }
    pipe.CloseWriteEnd();
    bool timedOut = false;
    for (;;) {
        pipe.Drain(report);
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
            break;
        }
        if (GetTickCount64() - start > limit) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
            timedOut = true;
            break;
        }
    }
    // The lines written just before the end are still in the pipe.
    pipe.Drain(report);
    pipe.Finish(report);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ChildOutcome outcome = report.Outcome(exitCode, timedOut);
    outcome.seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;
    return outcome;
}
