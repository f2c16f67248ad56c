#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a run of standin-host.exe left behind.
struct HostRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the host program of the build (beside this test program) with the given arguments,
// its output collected in files of folder.
HostRun RunHost(const std::vector<std::string>& arguments, const std::string& folder);

// The folder of this test program: the build's bin folder.
std::string TestProgramFolder();
// An empty folder of the build tree for one test's files.
std::string FreshTestFolder(const std::string& name);
bool FileExists(const std::string& path);
std::vector<std::string> FilesIn(const std::string& folder);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

::testing::AssertionResult Contains(const std::string& text, const std::string& part);
