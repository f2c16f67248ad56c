#pragma once

#include <functional>
#include <string>
#include <windows.h>

#include "validate/CallWatchdog.h"

// Jobs run on threads of their own, let go at one moment, under the check's watchdog: the
// calls into the module are on those threads, so the watchdog is armed for all of them while
// they run and again whenever a job says a call returned. A hang is then a time within the
// limit in which no call returned on any thread.
class ThreadsAtOnce {
public:
    ThreadsAtOnce(CallWatchdog& watchdog, const std::string& call, DWORD limitMs)
        : watchdog(watchdog), call(call), limitMs(limitMs) {}

    // job(i) on thread i of count, returning once every job has ended; false, with no job
    // run, when the threads could not all be started.
    bool Run(int count, const std::function<void(int)>& job);
    // From a job: a call into the module returned.
    void Returned() { InterlockedIncrement(&returned); }

private:
    CallWatchdog& watchdog;
    const std::string call;
    const DWORD limitMs;
    LONG volatile returned = 0;
};
