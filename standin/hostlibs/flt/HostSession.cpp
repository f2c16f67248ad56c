#include "hostlibs/HostSession.h"

#include <windows.h>

namespace {

// Set on the host's thread, read by filters on any: the exchange keeps the pointer whole.
Interface* volatile registeredHost = nullptr;

// The slot of the threads' own scenes, taken when the first thread registers one.
LONG volatile threadSlot = static_cast<LONG>(TLS_OUT_OF_INDEXES);

DWORD ThreadSlot() {
    const DWORD taken = static_cast<DWORD>(threadSlot);
    if (taken != TLS_OUT_OF_INDEXES) {
        return taken;
    }
    const DWORD fresh = TlsAlloc();
    const DWORD first = static_cast<DWORD>(InterlockedCompareExchange(
        &threadSlot, static_cast<LONG>(fresh), static_cast<LONG>(TLS_OUT_OF_INDEXES)));
    if (first != TLS_OUT_OF_INDEXES) {
        TlsFree(fresh); // another thread took one first
        return first;
    }
    return fresh;
}

} // namespace

void RegisterHostInterface(Interface* host) {
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&registeredHost), host);
}

Interface* RegisteredHostInterface() {
    return registeredHost;
}

void RegisterThreadHostInterface(Interface* host) {
    const DWORD slot = ThreadSlot();
    if (slot != TLS_OUT_OF_INDEXES) {
        TlsSetValue(slot, host);
    }
}

Interface* RegisteredThreadHostInterface() {
    const DWORD slot = static_cast<DWORD>(threadSlot);
    if (slot == TLS_OUT_OF_INDEXES) {
        return nullptr;
    }
    // The filter's code may be keeping an error of its own, which TlsGetValue clears.
    const DWORD error = GetLastError();
    Interface* const own = static_cast<Interface*>(TlsGetValue(slot));
    SetLastError(error);
    return own;
}
