/*
 * Asks Windows for the program's full path, doubling the buffer until it fits, and cuts off the
 * file name; "." stands in when there is no answer.
 */
#include "program/ProgramFolder.h"

#include <vector>
#include <windows.h>

#include "standin/WideText.h"

std::string ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return ".";
        }
        // A length equal to the buffer's size means the path was cut short.
        if (length < path.size()) {
            const std::string file = Utf8FromWide(path.data(), length);
            const std::size_t slash = file.find_last_of("\\/");
            return slash == std::string::npos ? "." : file.substr(0, slash);
        }
        path.resize(path.size() * 2);
    }
}
