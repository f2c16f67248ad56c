#include "hostlibs/HostSession.h"

#include <windows.h>

namespace {

// Set on the host's thread, read by filters on any: the exchange keeps the pointer whole.
Interface* volatile registeredHost = nullptr;

} // namespace

void RegisterHostInterface(Interface* host) {
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&registeredHost), host);
}

Interface* RegisteredHostInterface() {
    return registeredHost;
}
