#include "validate/ChildRun.h"

#include "standin/CommandLine.h"
#include "standin/WideText.h"
#include "standin/WindowsError.h"
#include "validate/CallWatchdog.h"
#include "validate/ProgramPath.h"
#include "validate/ValidateChild.h"

namespace {

void TakeLine(const std::string& line, ChildOutcome& outcome) {
    const std::size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string text = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "step") {
        outcome.lastStep = text;
    } else if (kind == "note") {
        outcome.notes.push_back(text);
    } else if (kind == "fail") {
        outcome.findings.push_back(text);
    } else if (kind == "skip") {
        outcome.skips.push_back(text);
    } else if (kind == "crash") {
        outcome.crash = text;
    } else if (kind == "hang") {
        outcome.hang = text;
    }
}

class EventPipe {
public:
    EventPipe() {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        if (CreatePipe(&read, &write, &inherit, 1 << 16)) {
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
    bool Drain(ChildOutcome& outcome) {
        DWORD available = 0;
        if (!PeekNamedPipe(read, nullptr, 0, nullptr, &available, nullptr)) {
            return false;
        }
        while (available > 0) {
            char chunk[4096];
            DWORD got = 0;
            if (!ReadFile(read, chunk, available < sizeof chunk ? available : sizeof chunk, &got,
                          nullptr) ||
                got == 0) {
                return false;
            }
            available -= got;
            for (DWORD i = 0; i < got; ++i) {
                if (chunk[i] == '\n') {
                    TakeLine(pending, outcome);
                    pending.clear();
                } else if (chunk[i] != '\r') {
                    pending += chunk[i];
                }
            }
        }
        return true;
    }

private:
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    std::string pending;
};

} // namespace

ChildOutcome RunCheckInChild(const CheckDefinition& check, const std::string& module, int level,
                             std::uint64_t seed) {
    ChildOutcome outcome;
    const std::string program = RunningProgramPath();
    std::wstring commandLine =
        WideFromUtf8(CommandLine(program, {VALIDATE_CHILD_COMMAND, check.name, module,
                                           std::to_string(level), std::to_string(seed)}));
    EventPipe pipe;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = pipe.WriteEnd();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    const ULONGLONG start = GetTickCount64();
    if (!CreateProcessW(WideFromUtf8(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        0, nullptr, nullptr, &startup, &process)) {
        outcome.crash =
            "the check's process did not start (" + WindowsErrorText(GetLastError()) + ")";
        return outcome;
    }
    pipe.CloseWriteEnd();
    bool timedOut = false;
    for (;;) {
        pipe.Drain(outcome);
        if (WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
            break;
        }
        if (GetTickCount64() - start > check.timeLimitMs) {
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
            timedOut = true;
            break;
        }
    }
    // The events written just before the end are still in the pipe.
    pipe.Drain(outcome);
    GetExitCodeProcess(process.hProcess, &outcome.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    outcome.seconds = static_cast<double>(GetTickCount64() - start) / 1000.0;

    if (timedOut) {
        outcome.end = ChildOutcome::End::TimedOut;
    } else if (!outcome.crash.empty() || outcome.exitCode >= 0xC0000000u) {
        outcome.end = ChildOutcome::End::Crashed;
    } else if (!outcome.hang.empty() || outcome.exitCode == HUNG_CALL_EXIT) {
        outcome.end = ChildOutcome::End::Hung;
    } else {
        outcome.end = ChildOutcome::End::Finished;
    }
    return outcome;
}
