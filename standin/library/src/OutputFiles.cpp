#include "standin/OutputFiles.h"

#include "standin/WideText.h"
#include "standin/WindowsError.h"

namespace {

// Called at once after the failed call, before anything else can set the thread's error.
std::string ErrorText(const char* action, const std::string& path) {
    const DWORD error = GetLastError();
    return path + ": cannot " + action + " (" + WindowsErrorText(error, path) + ")";
}

DWORD Attributes(const std::string& path) {
    return GetFileAttributesW(WideFromUtf8(path).c_str());
}

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool MakeFolders(const std::string& path, std::string& problem) {
    // Each prefix that ends before a separator, and then the whole path, is handled in turn, so
    // parents exist before their children. "C:/a/b" gives "C:", which is passed over as a drive,
    // then "C:/a" and "C:/a/b". Starting at 1 keeps a leading separator from giving an empty
    // prefix.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') {
            continue;
        }
        const std::string prefix = path.substr(0, i);
        if (prefix.back() == ':' || IsFolder(Attributes(prefix))) {
            continue;
        }
        if (Attributes(prefix) != INVALID_FILE_ATTRIBUTES) {
            problem = prefix + ": cannot create the folder: a file of that name is in the way";
            return false;
        }
        if (!CreateDirectoryW(WideFromUtf8(prefix).c_str(), nullptr)) {
            // The text is made before the folder is looked up again, because that lookup can
            // replace the thread's error.
            problem = ErrorText("create the folder", prefix);
            // Made meanwhile by someone else is as good as made here.
            if (!IsFolder(Attributes(prefix))) {
                return false;
            }
        }
    }
    return true;
}

PartialFile::~PartialFile() {
    Discard();
}

bool PartialFile::Open(const std::string& target, std::string& problem) {
    Discard();
    path = target;
    partialPath = WideFromUtf8(target + ".partial");
    file = CreateFileW(partialPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = ErrorText("create", target + ".partial");
        return false;
    }
    return true;
}

bool PartialFile::Write(const void* bytes, std::size_t count, std::string& problem) {
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 16 MiB: 40
        // MiB becomes 16, 16 and 8.
        const DWORD chunk = count > (1u << 24) ? (1u << 24) : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!WriteFile(file, next, chunk, &written, nullptr) || written != chunk) {
            problem = ErrorText("write", path + ".partial");
            Discard();
            return false;
        }
        next += chunk;
        count -= chunk;
    }
    return true;
}

bool PartialFile::Commit(std::string& problem) {
    if (!CloseHandle(file)) {
        // Cleared before Discard, which would otherwise close the same handle a second time.
        file = INVALID_HANDLE_VALUE;
        problem = ErrorText("write", path + ".partial");
        Discard();
        return false;
    }
    file = INVALID_HANDLE_VALUE;
    // Both names are in one folder, so this is a rename and not a copy of the content.
    if (!MoveFileExW(partialPath.c_str(), WideFromUtf8(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        problem = ErrorText("replace", path);
        Discard();
        return false;
    }
    // With the path forgotten, the destructor's Discard finds nothing to delete.
    partialPath.clear();
    return true;
}

void PartialFile::Discard() {
    // The handle goes first: the file was opened without sharing, so it cannot be deleted while it
    // is open.
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
    if (!partialPath.empty()) {
        DeleteFileW(partialPath.c_str());
        partialPath.clear();
    }
}

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string& problem) {
    PartialFile file;
    return file.Open(path, problem) && file.Write(bytes.data(), bytes.size(), problem) &&
           file.Commit(problem);
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& problem) {
    PartialFile file;
    return file.Open(path, problem) && file.Write(text.data(), text.size(), problem) &&
           file.Commit(problem);
}
