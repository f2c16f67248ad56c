/*
 * Prints a failed assertion, then ends the process without running exit handlers.
 */
#include "HostAssert.h"

#include <cstdio>
#include <cstdlib>

void assert1(int line, const char* file) {
    std::fprintf(stderr, "assertion failed: %s line %d\n", file != nullptr ? file : "?", line);
    std::fflush(stderr);
    std::_Exit(3);
}
