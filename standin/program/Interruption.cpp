#include "program/Interruption.h"

#include <windows.h>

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

} // namespace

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
