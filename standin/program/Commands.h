#pragma once

#include <string>
#include <vector>

#include "standin/ExitCodes.h"
#include "validate/ValidateCommand.h"

// UTF-8, as the program keeps all text.
using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const Arguments& arguments);
    // Whether the command answers --help itself, with more than its line of the usage.
    bool ownHelp;
};

int AboutCommand(const Arguments& arguments);
int ListCommand(const Arguments& arguments);
int RenderCommand(const Arguments& arguments);
int SceneCommand(const Arguments& arguments);
int SetupCommand(const Arguments& arguments);

// Null for a name that is no command.
const Command* FindCommand(const std::string& name);
// Every command with its arguments and what it does.
std::string UsageText();
// The problem with a command's arguments and that command's usage, on the error output;
// gives EXIT_USAGE.
int UsageError(const std::string& command, const std::string& problem);
// The whole program after its arguments became UTF-8: help, the command, and what the
// command could not say itself (a failed standard output, memory running out).
int RunProgram(const Arguments& arguments);
