#pragma once

// Exit codes of the host program and of each of its commands.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
// A plug-in crashed in a call the program made, and the program ended with one line on it.
constexpr int EXIT_PLUGIN_CRASHED = 3;
// What a shell reports for a program ended by Ctrl+C: 128 + SIGINT.
constexpr int EXIT_INTERRUPTED = 130;
