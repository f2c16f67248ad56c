#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The code symbols of a DLL as lld-link's map (/map) lists them, static ones included: what
// the linker says lies where, to hold a reported offset against.
class LinkerMap {
public:
    // An empty map, which holds no symbol, when the file cannot be read.
    explicit LinkerMap(const std::string& path);

    bool Empty() const { return symbols.empty(); }
    // The names of the function whose code holds the offset from the module's base: every name
    // at the greatest start at or below it in the code section, joined by " "; empty when the
    // offset lies outside the code section.
    std::string FunctionAt(std::uint32_t offset) const;

private:
    struct Symbol {
        std::uint32_t offset;
        std::string name;
    };
    std::vector<Symbol> symbols; // of the code section, by offset
    std::uint32_t codeEnd = 0;
};
