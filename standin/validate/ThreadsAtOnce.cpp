/*
 * Starts a thread for each job, holds them all at one event and lets them go together. The caller
 * then waits in steps of LOOK_MS and arms the watchdog again when the count of returned calls has
 * changed. The event, the job and the seats live on the caller's stack, so Run has to outwait its
 * threads.
 */
#include "validate/ThreadsAtOnce.h"

#include <vector>

namespace {

struct Start {
    const std::function<void(int)>* job;
    HANDLE go;
    bool cancelled;
};

struct Seat {
    Start* start;
    int index;
};

DWORD WINAPI RunSeat(void* context) {
    const Seat* seat = static_cast<const Seat*>(context);
    WaitForSingleObject(seat->start->go, INFINITE);
    if (!seat->start->cancelled) {
        (*seat->start->job)(seat->index);
    }
    return 0;
}

// How often the watchdog is armed again while jobs make progress.
constexpr DWORD LOOK_MS = 100;

} // namespace

bool ThreadsAtOnce::Run(int count, const std::function<void(int)>& job) {
    Start start = {&job, CreateEventA(nullptr, TRUE, FALSE, nullptr), false};
    if (start.go == nullptr) {
        return false;
    }
    // Sized once, because the threads keep pointers to their seats.
    std::vector<Seat> seats(static_cast<std::size_t>(count));
    std::vector<HANDLE> threads;
    for (int i = 0; i < count; ++i) {
        seats[i] = {&start, i};
        const HANDLE thread = CreateThread(nullptr, 0, RunSeat, &seats[i], 0, nullptr);
        if (thread == nullptr) {
            // Threads already started still wait at the event; they are released below and end
            // without running the job.
            start.cancelled = true;
            break;
        }
        threads.push_back(thread);
    }
    LONG seen = returned;
    watchdog.Arm(call, limitMs);
    SetEvent(start.go);
    while (WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE,
                                  LOOK_MS) == WAIT_TIMEOUT) {
        const LONG now = returned;
        if (now != seen) {
            seen = now;
            watchdog.Arm(call, limitMs);
        }
    }
    watchdog.Disarm();
    for (const HANDLE thread : threads) {
        CloseHandle(thread);
    }
    CloseHandle(start.go);
    return !start.cancelled;
}
