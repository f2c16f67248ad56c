#include "validate/ValidateChild.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

#include "standin/ProgramOutput.h"
#include "validate/CheckList.h"

namespace {

// Where the fault was, as the module and the offset in it.
void DescribeAddress(const void* address, char* text, std::size_t size) {
    HMODULE owner = nullptr;
    char path[MAX_PATH] = {};
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const char*>(address), &owner) &&
        GetModuleFileNameA(owner, path, MAX_PATH) != 0) {
        const char* name = path;
        for (const char* at = path; *at != '\0'; ++at) {
            if (*at == '\\' || *at == '/') {
                name = at + 1;
            }
        }
        std::snprintf(text, size, "in %s+0x%lX", name,
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(address) -
                                                 reinterpret_cast<UINT_PTR>(owner)));
    } else {
        std::snprintf(text, size, "at 0x%08lX",
                      static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(address)));
    }
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    char where[MAX_PATH + 32];
    DescribeAddress(record->ExceptionAddress, where, sizeof where);
    char access[48] = "";
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
        const ULONG_PTR kind = record->ExceptionInformation[0];
        std::snprintf(access, sizeof access, " %s 0x%08lX",
                      kind == 0   ? "reading"
                      : kind == 1 ? "writing"
                                  : "executing",
                      static_cast<unsigned long>(record->ExceptionInformation[1]));
    }
    char line[sizeof where + 96];
    std::snprintf(line, sizeof line, "crash 0x%08lX%s %s\n",
                  static_cast<unsigned long>(record->ExceptionCode), access, where);
    CheckReporter::WriteRaw(line);
    TerminateProcess(GetCurrentProcess(), record->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// The token the validator handed over on the standard input, read before any module's code
// runs; the input is drained, so module code finds nothing there.
std::string ReadToken() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string token;
    char c = 0;
    DWORD got = 0;
    while (token.size() < 64 && ReadFile(input, &c, 1, &got, nullptr) && got == 1 && c != '\n') {
        token += c;
    }
    return token;
}

} // namespace

int ValidateChild(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4) {
        Say(Channel::Err, "%s: expects CHECK MODULE LEVEL SEED\n", VALIDATE_CHILD_COMMAND);
        return 2;
    }
    const CheckDefinition* check = FindCheck(arguments[0].c_str());
    if (check == nullptr) {
        Say(Channel::Err, "%s: no check \"%s\"\n", VALIDATE_CHILD_COMMAND, arguments[0].c_str());
        return 2;
    }
    const std::string token = ReadToken();
    // A fault of the module is this process's report to the validator, not a message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    CheckReporter report;
    CallWatchdog watchdog;
    CheckContext context = {arguments[1], std::atoi(arguments[2].c_str()),
                            std::strtoull(arguments[3].c_str(), nullptr, 10), report, watchdog};
    check->run(context);
    report.Done(token);
    return report.Findings() == 0 ? 0 : 1;
}
