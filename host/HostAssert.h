#pragma once

#include "HostApi.h"

// The host's assertion report; it does not come back.
[[noreturn]] UTIL_API void assert1(int line, const char* file);
