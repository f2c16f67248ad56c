#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The host program at scale, run as a user runs it: a child process of standin-host.exe,
// its peak memory sampled while it runs and its time from start to exit.
struct HostProgramRow {
    std::string what;
    int exitCode = -1;
    double seconds = 0;
    double peakMegabytes = 0; // the process's peak working set
    double ownMegabytes = 0;  // above the program's peak for a render of one tiny frame
    double goalMegabytes = 0; // 3 x one frame's storage plus the contact sheet; 0: a time goal
    double goalSeconds = 0;
};

std::vector<HostProgramRow> RunHostProgram(const std::string& programFolder,
                                           const std::string& workFolder);
void PrintHostProgramTable(const std::vector<HostProgramRow>& rows, std::FILE* out);
bool WriteHostProgramCsv(const std::vector<HostProgramRow>& rows, const std::string& path);
