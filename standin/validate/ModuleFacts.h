#pragma once

#include <string>

// What identifies the file a run checked, read before any check loads it.
struct ModuleFacts {
    std::string path; // full path
    bool read = false;
    long long size = 0;
    std::string sha256;  // 64 lowercase hexadecimal digits
    std::string problem; // why the file could not be read, when it could not
};

ModuleFacts ReadModuleFacts(const std::string& path);
