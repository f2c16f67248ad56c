#include "hostlibs/HostSession.h"

namespace {

// A fuzz program runs one input at a time, on one thread.
Interface* registeredHost = nullptr;

} // namespace

void RegisterHostInterface(Interface* host) {
    registeredHost = host;
}

Interface* RegisteredHostInterface() {
    return registeredHost;
}
