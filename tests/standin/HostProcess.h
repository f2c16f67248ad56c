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

// Runs the host program of the build (beside this test program) with the given arguments,
// its output collected in files of folder.
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

::testing::AssertionResult Contains(const std::string& text, const std::string& part);
