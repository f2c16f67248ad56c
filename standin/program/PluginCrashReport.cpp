#include "program/PluginCrashReport.h"

#include <cstdio>
#include <windows.h>

#include "standin/CrashStack.h"
#include "standin/ExceptionText.h"
#include "standin/ExitCodes.h"
#include "standin/PluginCall.h"
#include "standin/ProgramOutput.h"

namespace {

// The command, as its lines begin; set before any plug-in is called.
char program[64] = "standin-host";

bool SameFileName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const char lowerA = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        const char lowerB = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (lowerA != lowerB) {
            return false;
        }
    }
    return *a == *b;
}

// ", called from X.flt+0x1035 (Render+0x35)": where the plug-in made the call that crashed
// in another module (a host library's, say), as the stack shows it; empty when the crash is in
// the plug-in's own code, or no frame of the plug-in is found.
void DescribeCallSite(const CrashStack& stack, const char* path, char* text, std::size_t size) {
    text[0] = '\0';
    const char* file = path;
    for (const char* at = path; *at != '\0'; ++at) {
        if (*at == '\\' || *at == '/') {
            file = at + 1;
        }
    }
    if (stack.count == 0 || SameFileName(stack.frames[0].module, file)) {
        return;
    }
    for (int i = 1; i < stack.count; ++i) {
        if (SameFileName(stack.frames[i].module, file)) {
            char frame[sizeof(StackFrame) + 32];
            DescribeFrame(stack.frames[i], frame, sizeof frame);
            std::snprintf(text, size, ", called from %s,", frame);
            return;
        }
    }
}

// Writes with nothing allocated: the plug-in may have broken the heap.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    char described[MAX_PATH + 160];
    DescribeException(record, described, sizeof described);
    static char line[8192];
    static CrashStack stack;
    static char callSite[sizeof(StackFrame) + 64];
    const PluginCall* call = PluginCall::UnderWay();
    if (call != nullptr) {
        WalkCrashStack(*exception->ContextRecord, stack);
        DescribeCallSite(stack, call->Module(), callSite, sizeof callSite);
        // A file name holds no quote, so the quoted path is a whole argument.
        std::snprintf(line, sizeof line,
                      "%s: the plug-in %s crashed with %s%s during %s; check it with standin-host "
                      "validate \"%s\"",
                      program, call->Module(), described, callSite, call->Operation(),
                      call->Module());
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
