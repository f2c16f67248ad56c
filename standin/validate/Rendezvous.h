#pragma once

#include <windows.h>

// Where a number of threads wait for each other, each once, so that they run on from one
// moment together. The wait has a limit: a thread that never comes, or that waits itself on one
// still waiting here (a module that serialises its renders behind a lock), holds the others
// only that long; then the meeting is off, and no later arrival waits.
class Rendezvous {
public:
    Rendezvous(int parties, DWORD limitMs);
    ~Rendezvous();
    Rendezvous(const Rendezvous&) = delete;
    Rendezvous& operator=(const Rendezvous&) = delete;

    // Waits until every party has come or the limit has passed.
    void Arrive();
    // Counts the caller as come, without waiting: a thread that will not arrive.
    void Pass();

    // Whether every party came in time, and how many of them waited here.
    bool Met() const;
    int Waited() const;

private:
    void Count(bool waits);

    mutable CRITICAL_SECTION lock;
    HANDLE everyone; // set once all have come, or the wait of one ran out
    const int parties;
    const DWORD limitMs;
    int come = 0;
    int waited = 0;
    bool timedOut = false;
};
