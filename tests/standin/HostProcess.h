#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

// What a run of standin-host.exe left behind.
struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// How a run's surroundings differ from this test program's own.
struct HostSurroundings {
    bool brokenOutput = false;   // the standard output is a pipe nobody reads
    bool withoutDisplay = false; // DISPLAY is not in the environment
};

// Runs the host program of the build (beside this test program) with the given arguments,
// UTF-8, its output collected in files of folder.
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder,
                const HostSurroundings& surroundings = {});

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

::testing::AssertionResult Contains(const std::string& text, const std::string& part);
