#include "validate/ValidateChild.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

#include "standin/ExceptionText.h"
#include "standin/ProgramOutput.h"
#include "validate/CheckList.h"
#include "validate/CrashFrames.h"

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    char described[MAX_PATH + 160];
    DescribeException(record, described, sizeof described);
    char line[sizeof described + 8];
    std::snprintf(line, sizeof line, "crash %s\n", described);
    CheckReporter::WriteRaw(line);
    // After the crash line, which stands even if the walk itself goes wrong.
    ReportCrashStack(*exception->ContextRecord);
    TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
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
    if (arguments.size() != 10) {
        Say(Channel::Err,
            "%s: expects CHECK MODULE LEVEL SEED REPEAT SHUFFLE HOST_FOLDER CASE ARTEFACTS "
            "RECORD_FOLDER\n",
            VALIDATE_CHILD_COMMAND);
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
    CaseSettings cases;
    cases.repeat = std::atoi(arguments[4].c_str());
    cases.shuffle = arguments[5] == "1";
    CheckContext context = {arguments[1],
                            check->number,
                            std::atoi(arguments[2].c_str()),
                            std::strtoull(arguments[3].c_str(), nullptr, 10),
                            cases,
                            report,
                            watchdog,
                            arguments[6],
                            {std::atoll(arguments[7].c_str()), arguments[8]},
                            arguments[9]};
    check->run(context);
    report.Done(token);
    return report.Findings() == 0 ? 0 : 1;
}
