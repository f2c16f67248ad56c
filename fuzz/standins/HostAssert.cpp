#include "HostAssert.h"

#include <cstdio>
#include <cstdlib>

#include "hostlibs/AssertionEnding.h"

namespace {

bool assertionReturns = false;
int reports = 0;

} // namespace

// As the stand-in host reports: a line on stderr, then the end of the process unless the host
// was chosen to come back. Here the end is an abort, which libFuzzer takes for a finding.
void assert1(int line, const char* file) {
    ++reports;
    std::fprintf(stderr, "assertion failed: %s line %d\n", file != nullptr ? file : "?", line);
    if (!assertionReturns) {
        std::abort();
    }
}

void SetAssertionReturns(BOOL returns) {
    assertionReturns = returns != FALSE;
}

int AssertionReports() {
    return reports;
}
