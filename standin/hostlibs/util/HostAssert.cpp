#include "HostAssert.h"

#include <stdlib.h>
#include <windows.h>

// Straight to the standard error handle: the report must not wait in a C run time's buffer
// that the end of the process would drop.
void assert1(int line, const char* file) {
    char report[512];
    const int length =
        wsprintfA(report, "assertion failed: %.400s line %d\n", file != nullptr ? file : "?", line);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), report, static_cast<DWORD>(length), &written,
              nullptr);
    _exit(3);
}
