#pragma once

#include <string>

// While one is alive, Ctrl+C and Ctrl+Break no longer end the program: they ask the command to
// stop at its next safe point, where it polls Requested(). Windows calls the handler on a
// thread of its own, and Wine turns a SIGINT into that call; the handler only raises a flag, so
// that the command's files stay the command's to finish or remove.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    bool Requested() const;
};

// Outside such a stretch Ctrl+C ends the program at once, as Windows' own handler would, with
// one line on stderr and the code a shell gives an interrupted program. Wine's own handler
// ends it with 0, which a script would take for success, say of a validator's verdict.
void EndOnInterruption(const std::string& command);
