#include <cstdio>
#include <windows.h>

#include "program/Commands.h"
#include "validate/ValidateChild.h"

int main(int argc, char** argv) {
    // A module that fails to load is reported by the program, not by a system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (argc < 2) {
        PrintUsage(stderr);
        return EXIT_USAGE;
    }
    if (std::string(argv[1]) == VALIDATE_CHILD_COMMAND) {
        return ValidateChild(Arguments(argv + 2, argv + argc));
    }
    const Command* command = FindCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "standin-host: unknown command \"%s\"\n", argv[1]);
        PrintUsage(stderr);
        return EXIT_USAGE;
    }
    return command->run(Arguments(argv + 2, argv + argc));
}
