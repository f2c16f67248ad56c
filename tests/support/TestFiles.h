#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Files and processes of the tests that run the host program.

// The folder of this test program: the build's bin folder.
std::string TestProgramFolder();
// The build of TRNL.FLT the suite runs on, relative to that folder, as TARNEL_MODULE names it;
// empty for the shipped build beside the test program.
std::string ModuleUnderTestSetting();
// What the names of the folders of a run's files end with, so that the runs on each build go
// side by side: empty for the shipped build, else "-" and the setting, each separator, dot and
// colon a "-".
std::string ModuleUnderTestSuffix();
// An empty folder of the build tree for one test's files.
std::string FreshTestFolder(const std::string& name);
bool FileExists(const std::string& path);
std::vector<std::string> FilesIn(const std::string& folder);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// The build's standin-host.exe, beside this test program.
std::string HostProgramPath();
// The host program's command line, each argument quoted as the C run time splits a line.
std::string HostCommandLine(const std::vector<std::string>& arguments);
// A file that a started program can write its standard output or error into.
HANDLE InheritableFile(const std::string& path);
