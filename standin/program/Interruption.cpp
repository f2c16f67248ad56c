#include "program/Interruption.h"

#include <cstdio>
#include <windows.h>

#include "standin/ExitCodes.h"
#include "standin/ProgramOutput.h"

namespace {

volatile LONG requested = 0;

// TRUE keeps the system's default handler, which ends the process at once, from running.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    InterlockedExchange(&requested, 1);
    return TRUE;
}

// Written when the command starts: the handler allocates nothing.
char interruptedLine[96];

// Handlers run latest first, so an Interruption's own handler answers while it is alive.
BOOL WINAPI EndInterrupted(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    SayWithoutAllocating(Channel::Err, interruptedLine);
    // Not ExitProcess: the main thread, stopped anywhere, may hold a lock that the
    // libraries' detach routines would wait for.
    TerminateProcess(GetCurrentProcess(), EXIT_INTERRUPTED);
    return TRUE;
}

} // namespace

void EndOnInterruption(const std::string& command) {
    std::snprintf(interruptedLine, sizeof interruptedLine, "%s: interrupted before it finished\n",
                  command.c_str());
    SetConsoleCtrlHandler(EndInterrupted, TRUE);
}

Interruption::Interruption() {
    InterlockedExchange(&requested, 0);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

Interruption::~Interruption() {
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool Interruption::Requested() const {
    return InterlockedCompareExchange(&requested, 0, 0) != 0;
}
