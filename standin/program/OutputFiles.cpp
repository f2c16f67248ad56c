/*
 * Creates folders, replaces files whole and joins paths for the commands that write output. The
 * functions that touch the disk give false on failure and leave in problem a text with the path,
 * the action and the Windows error number. A file goes through create, write, close and rename in
 * that order, and a failure after the create deletes the temporary file.
 */
#include "program/OutputFiles.h"

#include <windows.h>

namespace {

std::string ErrorText(const char* action, const std::string& path) {
    return path + ": cannot " + action + " (Windows error " + std::to_string(GetLastError()) + ")";
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool MakeFolders(const std::string& path, std::string& problem) {
    // Tries each prefix that ends before a separator, then the whole path: "out/a/b" gives "out",
    // "out/a" and "out/a/b". Starting at 1 keeps a leading separator from giving an empty prefix.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') {
            continue;
        }
        const std::string prefix = path.substr(0, i);
        // A bare drive such as "C:" is not a folder to create.
        if (prefix.back() == ':' || IsFolder(prefix)) {
            continue;
        }
        // Another process may create the folder after the check above, so a failed call still
        // counts as success if the folder is there now.
        if (!CreateDirectoryA(prefix.c_str(), nullptr) && !IsFolder(prefix)) {
            problem = ErrorText("create the folder", prefix);
            return false;
        }
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string& problem) {
    const std::string partial = path + ".partial";
    HANDLE file = CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = ErrorText("create", partial);
        return false;
    }
    DWORD written = 0;
    const bool whole =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (!whole) {
        // Taken before CloseHandle and DeleteFileA can replace the last error.
        problem = ErrorText("write", partial);
    }
    // A failed close counts as a failed write. The handle shares nothing, so it must be closed
    // before the file can be deleted or renamed.
    if (!CloseHandle(file) && whole) {
        problem = ErrorText("write", partial);
        DeleteFileA(partial.c_str());
        return false;
    }
    if (!whole) {
        DeleteFileA(partial.c_str());
        return false;
    }
    if (!MoveFileExA(partial.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        problem = ErrorText("replace", path);
        DeleteFileA(partial.c_str());
        return false;
    }
    return true;
}

// An empty folder leaves the name as it is; "a\b" with "c" gives "a\b\c", and "out" with "c" gives
// "out/c".
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    const char last = folder.back();
    if (last == '/' || last == '\\') {
        return folder + name;
    }
    // The folder's own kind of separator, so that a path reads as one style.
    return folder + (folder.find('\\') != std::string::npos ? "\\" : "/") + name;
}
