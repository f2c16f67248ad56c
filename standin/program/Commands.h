#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Exit codes of the program.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const Arguments& arguments);
};

int AboutCommand(const Arguments& arguments);
int ListCommand(const Arguments& arguments);
int RenderCommand(const Arguments& arguments);
int SceneCommand(const Arguments& arguments);
int SetupCommand(const Arguments& arguments);
int ValidateCommand(const Arguments& arguments);

// Null for a name that is no command.
const Command* FindCommand(const std::string& name);
void PrintUsage(std::FILE* stream);
