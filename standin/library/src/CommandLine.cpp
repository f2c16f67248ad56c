/*
 * Joins a program and its arguments into one line, quoting each so that the Microsoft C runtime's
 * parsing gives back the same strings.
 */
#include "standin/CommandLine.h"

std::string QuotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are plain text unless a quote follows them.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

std::string CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
    std::string line = QuotedArgument(program);
    for (const std::string& argument : arguments) {
        line += " " + QuotedArgument(argument);
    }
    return line;
}
