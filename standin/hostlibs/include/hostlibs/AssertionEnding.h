#pragma once

#include <windows.h>

#include "HostApi.h"

// The host's contract does not say whether assert1 comes back to its caller, so the stand-in
// does either: by default it ends the process, as a host that stops on a broken rule does.
UTIL_API void SetAssertionReturns(BOOL returns);
// How many reports assert1 has made since the library was loaded.
UTIL_API int AssertionReports();
