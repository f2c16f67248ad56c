/*
 * Reports to stderr and flushes before aborting, since abort need not flush.
 */
#include "support/Finding.h"

#include <cstdio>
#include <cstdlib>

void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}
