/*
 * Arrive and Pass both go through Count, which keeps the tally under the lock and sets the event
 * when the last party is in. The event is manual-reset and never reset, so one object serves one
 * meeting.
 */
#include "validate/Rendezvous.h"

Rendezvous::Rendezvous(int parties, DWORD limitMs)
    : everyone(CreateEventA(nullptr, TRUE, FALSE, nullptr)), parties(parties), limitMs(limitMs) {
    InitializeCriticalSection(&lock);
}

Rendezvous::~Rendezvous() {
    CloseHandle(everyone);
    DeleteCriticalSection(&lock);
}

void Rendezvous::Count(bool waits) {
    EnterCriticalSection(&lock);
    ++come;
    waited += waits ? 1 : 0;
    if (come == parties) {
        SetEvent(everyone);
    }
    LeaveCriticalSection(&lock);
}

void Rendezvous::Arrive() {
    Count(true);
    if (WaitForSingleObject(everyone, limitMs) == WAIT_OBJECT_0) {
        return;
    }
    EnterCriticalSection(&lock);
    // The last party may come between the timeout and this lock; come then equals parties and the
    // meeting still counts.
    timedOut = come < parties;
    LeaveCriticalSection(&lock);
    SetEvent(everyone);
}

void Rendezvous::Pass() {
    Count(false);
}

bool Rendezvous::Met() const {
    EnterCriticalSection(&lock);
    const bool met = come == parties && !timedOut;
    LeaveCriticalSection(&lock);
    return met;
}

int Rendezvous::Waited() const {
    EnterCriticalSection(&lock);
    const int count = waited;
    LeaveCriticalSection(&lock);
    return count;
}
