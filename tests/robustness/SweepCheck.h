#pragma once

#include <string>
#include <vector>

#include "SweepCase.h"
#include "tests/support/TarnelModule.h"

// What a case exercised, by the rules: the sweep must reach every one of these.
enum SweepOutcome : unsigned {
    REFUSED_BLOCK = 1u << 0,
    NO_SOURCE = 1u << 1,
    EMPTY_NAME = 1u << 2,
    NO_STORAGE = 1u << 3,
    NO_RENDER_INFO = 1u << 4,
    NO_HOST = 1u << 5,
    NO_NODE = 1u << 6,
    NO_WHOLE_PIXEL = 1u << 7,
    PLACED_NOTHING_WRITTEN = 1u << 8,
    RUN_PAST_AN_EDGE = 1u << 9,
    RUN_ENDED_INSIDE = 1u << 10,
    NEGATIVE_POSITIONS_SKIPPED = 1u << 11,
    HUGE_SIZE_DRAWN = 1u << 12,
    UNTERMINATED_NAME_DRAWN = 1u << 13,
    OUT_OF_RANGE_COLOUR_DRAWN = 1u << 14,
    ALL_OUTCOMES = (1u << 15) - 1,
};

struct SweepResult {
    // One line for each thing that differed from the rules; empty when the case passed.
    std::vector<std::string> problems;
    unsigned reached = 0;
};

// Runs one case through the loaded module as a host would (create, load, save, set the
// source, render, delete) and compares everything the module did with the rules.
SweepResult RunSweepCase(const TarnelModule& tarnel, const SweepCase& c);
