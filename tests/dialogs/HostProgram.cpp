#include "HostProgram.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "UserInput.h"

namespace {

std::string Quoted(const std::string& argument) {
    return "\"" + argument + "\"";
}

HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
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
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

HostProgram::HostProgram(const std::vector<std::string>& arguments, const std::string& folder)
    : outPath(folder + "\\host-stdout.txt"), errPath(folder + "\\host-stderr.txt") {
    const std::string program = TestProgramFolder() + "\\standin-host.exe";
    std::string commandLine = Quoted(program);
    for (const std::string& argument : arguments) {
        commandLine += " " + Quoted(argument);
    }
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    // On this test's own desktop, where the test sees its windows.
    char desktop[128] = "WinSta0\\";
    GetUserObjectInformationA(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME,
                              desktop + std::strlen(desktop), sizeof desktop - std::strlen(desktop),
                              nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started = {};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        process = started.hProcess;
        processId = started.dwProcessId;
    }
    CloseHandle(out);
    CloseHandle(err);
}

HostProgram::~HostProgram() {
    if (process != nullptr) {
        if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
            TerminateProcess(process, 99);
        }
        CloseHandle(process);
    }
}

int HostProgram::Wait() {
    // A guard against a hung host, not a measure of speed.
    if (process == nullptr || WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int>(code);
}

std::string HostProgram::Out() const {
    return ReadWholeFile(outPath);
}

std::string HostProgram::Err() const {
    return ReadWholeFile(errPath);
}

std::string TestProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string file(path, length);
    return file.substr(0, file.find_last_of("\\/"));
}

std::string FreshTestFolder(const std::string& name) {
    const std::string root = TestProgramFolder() + "\\..\\dialogs-test-output";
    CreateDirectoryA(root.c_str(), nullptr);
    const std::string folder = root + "\\" + name;
    RemoveTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

HWND HostProgram::WaitForWindow(const char* caption) const {
    HWND found = nullptr;
    WaitUntil([&] {
        for (found = FindWindowExA(nullptr, nullptr, nullptr, caption); found != nullptr;
             found = FindWindowExA(nullptr, found, nullptr, caption)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == processId && IsWindowVisible(found) && IsWindowEnabled(found)) {
                return true;
            }
        }
        return false;
    });
    return found;
}
