#pragma once

#include <string>
#include <vector>

#include "standin/PluginEntryPoints.h"

// One answer of a module to the host, named by the call that gave it.
struct Answer {
    std::string call;
    std::string text;
};

// What a module answers to the host's questions that have one right answer, in the order
// asked: its four exports, and for each class the descriptor's operations that change nothing,
// and whether it makes a filter (deleted at once) of the vtable its other filters have.
std::vector<Answer> AskModule(const PluginEntryPoints& module);

// The first answer that differs between two askings: its call, and what each answered; the call
// is empty when they are alike.
struct AnswerDifference {
    std::string call;
    std::string seen;
    std::string expected;
};
AnswerDifference FirstDifference(const std::vector<Answer>& seen,
                                 const std::vector<Answer>& expected);
