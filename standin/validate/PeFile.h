#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One function a module imports: by name, or by ordinal when name is empty.
struct PeImport {
    std::string library;
    std::string name;
    int ordinal = -1;
};

// What a PE file on disk says about itself, read without loading it, so that a hostile file
// cannot run anything. Every offset is checked against the file.
struct PeFile {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
    std::uint16_t optionalMagic = 0;
    std::uint32_t ordinalBase = 0;
    std::uint32_t functionCount = 0;
    std::vector<std::string> exportNames;
    std::vector<PeImport> imports;
};

// False, with a one-line reason, when the file cannot be read or its headers do not hold.
bool ReadPeFile(const std::string& path, PeFile& file, std::string& problem);
