/*
 * Reads a linker map and finds the function names for an offset into the module. The constructor
 * goes through the map line by line, taking the load address first, then the code section, then
 * its symbols, since the later steps use the values of the earlier ones. Offsets are stored
 * relative to the module base and sorted, which FunctionAt relies on.
 */
#include "tests/support/LinkerMap.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// "0001:000001c0" as its section and the offset in it.
bool ReadPlace(const std::string& text, int& section, std::uint32_t& offset) {
    unsigned long inside = 0;
    char colon = 0;
    // The section is read as decimal and the offset as hex: "0001:000001c0" gives 1 and 0x1c0. A
    // word that doesn't start with a number fails the stream, which rules out heading lines.
    std::istringstream in(text);
    in >> section >> colon >> std::hex >> inside;
    offset = static_cast<std::uint32_t>(inside);
    return !in.fail() && colon == ':';
}

} // namespace

LinkerMap::LinkerMap(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::uint64_t preferredBase = 0;
    int codeSection = 0;
    std::uint64_t codeStart = 0;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string each; words >> each;) {
            word.push_back(each);
        }
        int section = 0;
        std::uint32_t offset = 0;
        if (word.size() == 5 && word[0] == "Preferred" && word[3] == "is") {
            preferredBase = std::stoull(word[4], nullptr, 16);
        } else if (word.size() == 4 && word[2] == ".text" && word[3] == "CODE" &&
                   ReadPlace(word[0], section, offset)) {
            // " 0001:00000000 000002b5H .text CODE": the code section and its length.
            codeSection = section;
            // For now this is the section's length; its start is added after the loop. stoul stops
            // at the trailing H.
            codeEnd = static_cast<std::uint32_t>(std::stoul(word[1], nullptr, 16));
        } else if (word.size() >= 4 && codeSection != 0 && ReadPlace(word[0], section, offset) &&
                   section == codeSection) {
            // " 0001:000001c0 ?Render@... 00000000100011c0 [f] X.obj": a symbol, its address.
            const std::uint64_t address = std::stoull(word[2], nullptr, 16);
            if (codeStart == 0) {
                // The section's start from the base: 0x100011c0 - 0x10000000 - 0x1c0 = 0x1000.
                codeStart = address - preferredBase - offset;
            }
            symbols.push_back({static_cast<std::uint32_t>(address - preferredBase), word[1]});
        }
    }
    codeEnd += static_cast<std::uint32_t>(codeStart);
    // Stable, so that names sharing an offset keep the order of the map.
    std::stable_sort(symbols.begin(), symbols.end(),
                     [](const Symbol& a, const Symbol& b) { return a.offset < b.offset; });
}

std::string LinkerMap::FunctionAt(std::uint32_t offset) const {
    const Symbol* holder = nullptr;
    for (const Symbol& symbol : symbols) {
        if (symbol.offset <= offset) {
            // The symbols ascend, so the last one assigned has the greatest start not above the
            // offset.
            holder = &symbol;
        }
    }
    std::string names;
    for (const Symbol& symbol : symbols) {
        if (holder != nullptr && symbol.offset == holder->offset && offset < codeEnd) {
            names += (names.empty() ? "" : " ") + symbol.name;
        }
    }
    return names;
}
