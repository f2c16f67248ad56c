/*
 * Runs one thread that sleeps until the armed deadline or until something changes. Arm, Disarm and
 * the destructor change the shared state under the lock and then signal the event, which makes the
 * thread read the state again.
 */
#include "validate/CallWatchdog.h"

#include <cstdio>

#include "validate/CheckReporter.h"

CallWatchdog::CallWatchdog() : changed(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
    InitializeCriticalSection(&lock);
    // Comes last, since the thread uses the lock and the event at once.
    thread = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

CallWatchdog::~CallWatchdog() {
    EnterCriticalSection(&lock);
    ending = true;
    LeaveCriticalSection(&lock);
    SetEvent(changed);
    // The thread uses the lock and both members until it returns, so nothing is released before
    // this wait ends.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(changed);
    DeleteCriticalSection(&lock);
}

void CallWatchdog::Arm(const std::string& call, DWORD milliseconds) {
    EnterCriticalSection(&lock);
    // Prepared here: when the time is up, the watchdog only writes and ends.
    std::snprintf(line, sizeof line, "hang %s did not return within %lu s\n", call.c_str(),
                  static_cast<unsigned long>(milliseconds / 1000));
    deadline = GetTickCount64() + milliseconds;
    armed = true;
    LeaveCriticalSection(&lock);
    SetEvent(changed);
}

void CallWatchdog::Disarm() {
    EnterCriticalSection(&lock);
    armed = false;
    LeaveCriticalSection(&lock);
    SetEvent(changed);
}

DWORD WINAPI CallWatchdog::Watch(void* context) {
    auto* self = static_cast<CallWatchdog*>(context);
    for (;;) {
        EnterCriticalSection(&self->lock);
        const bool ending = self->ending;
        const bool armed = self->armed;
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG deadline = self->deadline;
        if (armed && now >= deadline) {
            // The lock is still held here, so a call that returns at this moment cannot rearm and
            // overwrite the line while it is written.
            CheckReporter::WriteRaw(self->line);
            TerminateProcess(GetCurrentProcess(), HUNG_CALL_EXIT);
        }
        LeaveCriticalSection(&self->lock);
        if (ending) {
            return 0;
        }
        const DWORD wait = armed ? static_cast<DWORD>(deadline - now) : INFINITE;
        // The event resets itself and stays set until a wait takes it, so a signal sent after the
        // unlock above ends this wait immediately.
        WaitForSingleObject(self->changed, wait);
    }
}
