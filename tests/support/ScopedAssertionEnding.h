#pragma once

#include "bridge/HostBridge.h"

// The stand-in host's assert1 ends as given for as long as this lives, then ends the process
// again, as it does by default.
class ScopedAssertionEnding {
public:
    explicit ScopedAssertionEnding(AssertionEnding ending) { BridgeSetAssertionEnding(ending); }
    ~ScopedAssertionEnding() { BridgeSetAssertionEnding(AssertionEnding::EndsProcess); }
    ScopedAssertionEnding(const ScopedAssertionEnding&) = delete;
    ScopedAssertionEnding& operator=(const ScopedAssertionEnding&) = delete;
};
