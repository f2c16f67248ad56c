#include "HostAssert.h"

#include <stdlib.h>
#include <windows.h>

#include "hostlibs/AssertionEnding.h"

namespace {

// Chosen on the host's thread before the plug-in is called; reports may come from any thread.
bool assertionReturns = false;
LONG reports = 0;

} // namespace

// Straight to the standard error handle: the report must not wait in a C run time's buffer
// that the end of the process would drop.
void assert1(int line, const char* file) {
    InterlockedIncrement(&reports);
    char report[512];
    const int length =
        wsprintfA(report, "assertion failed: %.400s line %d\n", file != nullptr ? file : "?", line);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), report, static_cast<DWORD>(length), &written,
              nullptr);
    if (!assertionReturns) {
        _exit(3);
    }
}

void SetAssertionReturns(BOOL returns) {
    assertionReturns = returns != FALSE;
}

int AssertionReports() {
    return static_cast<int>(reports);
}
