#pragma once

#include <string>
#include <vector>

#include "standin/ExitCodes.h"
#include "validate/ValidateCommand.h"

// UTF-8, as the program keeps all text.
using Arguments = std::vector<std::string>;

// An argument or option of a command as its --help explains it.
struct CommandArgument {
    const char* name; // as the usage line writes it: "SCENE.json", "--out DIR"
    const char* meaning;
};

struct CommandExit {
    int code;
    const char* meaning;
};

struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const Arguments& arguments);
    // Whether the command answers --help itself, with more than its line of the usage.
    bool ownHelp;
    std::vector<CommandArgument> explained;
    std::vector<CommandExit> exits;
};

int AboutCommand(const Arguments& arguments);
int ListCommand(const Arguments& arguments);
int RenderCommand(const Arguments& arguments);
int SceneCommand(const Arguments& arguments);
int SetupCommand(const Arguments& arguments);

// Null for a name that is no command.
const Command* FindCommand(const std::string& name);
// Every command's name, in the order the usage lists them.
std::vector<std::string> CommandNames();
// Every command with its arguments and what it does.
std::string UsageText();
// One command's usage, each of its arguments and options, and its exit codes.
std::string CommandHelpText(const Command& command);
// The problem with a command's arguments and that command's usage, on the error output;
// gives EXIT_USAGE.
int UsageError(const std::string& command, const std::string& problem);
// The whole program after its arguments became UTF-8: help, the command, and what the
// command could not say itself (a failed standard output, memory running out).
int RunProgram(const Arguments& arguments);
