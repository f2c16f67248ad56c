#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "standin/PathText.h"

// Creates the folder and any missing parents.
bool MakeFolders(const std::string& path, std::string& problem);

// A file written under a temporary name beside its own and renamed over it when whole:
// readers see the old file or the whole new one, never a part. One not committed is removed.
class PartialFile {
public:
    PartialFile() = default;
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    bool Open(const std::string& path, std::string& problem);
    bool Write(const void* bytes, std::size_t count, std::string& problem);
    bool Commit(std::string& problem);

private:
    void Discard();

    std::string path;
    std::wstring partialPath;
    HANDLE file = INVALID_HANDLE_VALUE;
};

bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string& problem);
// The text's bytes as they stand.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& problem);
