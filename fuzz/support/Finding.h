#pragma once

#include <string>

// A fuzz target's verdict on an input that breaks a rule: what was seen against what was
// expected, on stderr, then abort, so that libFuzzer keeps the input as a reproducer.
[[noreturn]] void Finding(const std::string& what);

// A finding unless holds.
inline void Expect(bool holds, const std::string& what) {
    if (!holds) {
        Finding(what);
    }
}
