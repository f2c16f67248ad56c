#include <windows.h>

#include "program/Commands.h"
#include "standin/WideText.h"
#include "validate/ValidateChild.h"

// wmain: the command line as Windows holds it, in UTF-16, so that no name is narrowed
// through the code page.
int wmain(int argc, wchar_t** argv) {
    // A module that fails to load is reported by the program, not by a system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    Arguments arguments;
    try {
        for (int i = 1; i < argc; ++i) {
            arguments.push_back(Utf8FromWide(argv[i]));
        }
    } catch (...) {
        return EXIT_FAILED;
    }
    if (!arguments.empty() && arguments[0] == VALIDATE_CHILD_COMMAND) {
        return ValidateChild(Arguments(arguments.begin() + 1, arguments.end()));
    }
    return RunProgram(arguments);
}
