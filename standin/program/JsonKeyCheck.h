#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Watches a JSON text being parsed and stops it at the first object that has a key twice,
// which the parser alone would let the last one win.
class JsonKeyCheck {
public:
    struct Duplicate {
        std::string where; // the object, as "nodes[1]"; empty for the outermost
        std::string key;
    };

    // The parser's callback: throws Duplicate; keeps every value.
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed);

private:
    struct Level {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t elements = 0;
    };
    void StartElement();
    std::string Where() const;

    std::vector<Level> levels;
};
