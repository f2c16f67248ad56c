#pragma once

#include "HostApi.h"

// The host's assertion report. The host does not promise that it ends the process: a caller
// goes on safely when it comes back.
UTIL_API void assert1(int line, const char* file);
