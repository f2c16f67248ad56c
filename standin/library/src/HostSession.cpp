/*
 * Holds one host pointer, null until registered, which threads can exchange without a lock.
 */
#include "standin/HostSession.h"

#include <atomic>

namespace {

std::atomic<Interface*> registeredHost{nullptr};

} // namespace

void RegisterHostInterface(Interface* host) {
    registeredHost.store(host);
}

Interface* RegisteredHostInterface() {
    return registeredHost.load();
}
