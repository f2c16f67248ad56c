/*
 * Asks Windows for the running executable's path and cuts the folder from it; a path without a
 * slash gives ".".
 */
#include "validate/ProgramPath.h"

#include <vector>
#include <windows.h>

#include "standin/WideText.h"

std::string RunningProgramPath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that was cut short comes back as long as the buffer.
        if (length < path.size()) {
            return Utf8FromWide(path.data(), length);
        }
        path.resize(path.size() * 2);
    }
}

std::string RunningProgramFolder() {
    const std::string file = RunningProgramPath();
    const std::size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? "." : file.substr(0, slash);
}
