#pragma once

#include <string>

// A file read whole, at most a given size, through the wide API; how far it got otherwise.
struct WholeFile {
    enum class Result { Read, NotOpened, NotRead, TooLarge, OutOfMemory };

    Result result = Result::NotOpened;
    std::string bytes;
    std::string error;  // for NotOpened and NotRead: FileErrorText or WindowsErrorText
    long long size = 0; // the file's size, once it is known
};

WholeFile ReadWholeFile(const std::string& path, long long mostBytes);
