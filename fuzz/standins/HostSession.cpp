#include "hostlibs/HostSession.h"

namespace {

// A fuzz program runs one input at a time, on one thread: that thread's own scene and the
// host's are two pointers.
Interface* registeredHost = nullptr;
Interface* threadHost = nullptr;

} // namespace

void RegisterHostInterface(Interface* host) {
    registeredHost = host;
}

Interface* RegisteredHostInterface() {
    return registeredHost;
}

void RegisterThreadHostInterface(Interface* host) {
    threadHost = host;
}

Interface* RegisteredThreadHostInterface() {
    return threadHost;
}
