#include "program/PluginCrashReport.h"

#include <cstdio>
#include <windows.h>

#include "standin/ExceptionText.h"
#include "standin/ExitCodes.h"
#include "standin/PluginCall.h"
#include "standin/ProgramOutput.h"

namespace {

// The command, as its lines begin; set before any plug-in is called.
char program[64] = "standin-host";

// Writes with nothing allocated: the plug-in may have broken the heap.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    char described[MAX_PATH + 160];
    DescribeException(record, described, sizeof described);
    static char line[8192];
    const PluginCall* call = PluginCall::UnderWay();
    if (call != nullptr) {
        // A file name holds no quote, so the quoted path is a whole argument.
        std::snprintf(line, sizeof line,
                      "%s: the plug-in %s crashed with %s during %s; check it with standin-host "
                      "validate \"%s\"",
                      program, call->Module(), described, call->Operation(), call->Module());
    } else {
        std::snprintf(line, sizeof line, "%s: crashed with %s, in no call into a plug-in", program,
                      described);
    }
    SayWithoutAllocating(Channel::Err, line);
    SayWithoutAllocating(Channel::Err, "\n");
    TerminateProcess(GetCurrentProcess(),
                     call != nullptr ? EXIT_PLUGIN_CRASHED : record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

void ReportPluginCrashes(const std::string& command) {
    std::snprintf(program, sizeof program, "%s", command.c_str());
    SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
}
