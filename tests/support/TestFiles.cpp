/*
 * Works out paths from the running executable's own location, so the current directory has no say
 * in where the host program, the module and the output folders are found. Each test's output goes
 * under a root named after the module setting, and its folder is emptied before use. Small helpers
 * then list, read and write files, and open one that a started process can inherit.
 */
#include "TestFiles.h"

#include <fstream>
#include <sstream>

#include "standin/CommandLine.h"

namespace {

// Deletes depth first, because RemoveDirectoryA takes an empty folder only. For a folder that does
// not exist the search fails and nothing is removed.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Following these two entries would recurse into the folder itself and its parent.
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        // An open search handle keeps the folder in use, so it is closed before the removal below.
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

std::string TestProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string file(path, length);
    return file.substr(0, file.find_last_of("\\/"));
}

std::string ModuleUnderTestSetting() {
    char module[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("TARNEL_MODULE", module, MAX_PATH);
    // The call returns 0 for an unset variable and the needed size when the buffer is too small;
    // both count as no setting.
    return length > 0 && length < MAX_PATH ? module : "";
}

std::string ModuleUnderTestSuffix() {
    std::string variant = ModuleUnderTestSetting();
    // Makes the setting a single path component: "trap\TRNL.FLT" ends up as the suffix
    // "-trap-TRNL-FLT".
    for (char& c : variant) {
        if (c == '\\' || c == '/' || c == '.' || c == ':') {
            c = '-';
        }
    }
    return variant.empty() ? "" : "-" + variant;
}

std::string FreshTestFolder(const std::string& name) {
    // One tree per build of the module under test.
    const std::string root = TestProgramFolder() + "\\..\\test-output" + ModuleUnderTestSuffix();
    // CreateDirectoryA makes one level at a time, so the root comes first; if it is already there,
    // the call fails and changes nothing.
    CreateDirectoryA(root.c_str(), nullptr);
    const std::string folder = root + "\\" + name;
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool FileExists(const std::string& path) {
    // A folder has attributes too, so this is also true for one.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Returns bare names in the order the system lists them, without subfolders; empty if the folder
// cannot be searched.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

std::string HostProgramPath() {
    return TestProgramFolder() + "\\standin-host.exe";
}

std::string HostCommandLine(const std::vector<std::string>& arguments) {
    return CommandLine(HostProgramPath(), arguments);
}

// The caller closes the handle. Read sharing lets a test read the file while the started program
// still holds it.
HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
