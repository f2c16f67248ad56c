#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One function a module imports: by name, or by ordinal when name is empty.
struct PeImport {
    std::string library;
    std::string name;
    int ordinal = -1;
    std::uint32_t slot = 0; // the address of its entry in the table the loader fills
};

// Where a section's data lies in the file and in the loaded image.
struct PeSection {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

// What a PE file on disk says about itself, read without loading it, so that a hostile file
// cannot run anything. Every offset is checked against the file. Addresses are relative to
// the image's base, as the file gives them.
struct PeFile {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
    std::uint16_t optionalMagic = 0;
    std::uint32_t imageBase = 0; // where the image would load without relocation
    std::uint32_t ordinalBase = 0;
    std::uint32_t functionCount = 0;
    std::vector<std::uint32_t> exportAddresses; // by ordinal, from ordinalBase
    std::vector<std::string> exportNames;
    std::vector<std::uint16_t> exportNameIndexes; // each name's index in exportAddresses
    std::vector<PeImport> imports;
    // The file's bytes and sections, for reading the image's data.
    std::vector<unsigned char> contents;
    std::vector<PeSection> sections;
};

// False, with a one-line reason, when the file cannot be read or its headers do not hold.
bool ReadPeFile(const std::string& path, PeFile& file, std::string& problem);

// The address the file exports under the import's name, or at its ordinal; 0 for none.
std::uint32_t ExportAddress(const PeFile& file, const PeImport& import);
// Every name the file exports at that address: a linker that folds identical functions gives
// one address many names.
std::vector<std::string> NamesExportedAt(const PeFile& file, std::uint32_t address);
// The word of the image at that address as the file holds it, before any relocation; false
// where the file holds no data.
bool ReadImageWord(const PeFile& file, std::uint32_t address, std::uint32_t& word);
