#pragma once

#include <string>
#include <windows.h>

// Ends the check's process when a call into the module does not return in time, after
// reporting the call as hung: the module's code cannot be interrupted any other way.
class CallWatchdog {
public:
    CallWatchdog();
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    // Watches the call described until Disarm.
    void Arm(const std::string& call, DWORD milliseconds);
    void Disarm();

private:
    static DWORD WINAPI Watch(void* self);

    CRITICAL_SECTION lock;
    HANDLE changed;
    HANDLE thread = nullptr;
    bool armed = false;
    bool ending = false;
    ULONGLONG deadline = 0;
    char line[512] = {};
};

// Arms a watchdog for the lifetime of one call.
class WatchedCall {
public:
    WatchedCall(CallWatchdog& watchdog, const std::string& call, DWORD milliseconds)
        : watchdog(watchdog) {
        watchdog.Arm(call, milliseconds);
    }
    ~WatchedCall() { watchdog.Disarm(); }
    WatchedCall(const WatchedCall&) = delete;
    WatchedCall& operator=(const WatchedCall&) = delete;

private:
    CallWatchdog& watchdog;
};

// What the check's process ends with when the watchdog ends it.
constexpr UINT HUNG_CALL_EXIT = 3;
