#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reads a JSON text as events and finds the first object that has a key twice, where the
// parser alone would let the last one win. Events, not the parser's callback: the callback
// parser looks through a whole list at the end of each object in it.
class JsonKeyCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    // True when a key is given twice in one object; where names that object ("nodes[1]",
    // empty for the outermost), key the key.
    static bool FindDuplicate(const std::string& text, std::string& where, std::string& key);

    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(std::size_t) override { return Start(true); }
    bool key(string_t& name) override;
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override { return Start(false); }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Objects are mostly small: their keys are compared in a list until there are many.
    struct Level {
        bool object;
        std::vector<std::string> few;
        std::set<std::string> many;
        std::string key;
        std::size_t elements = 0;
    };
    bool Element();
    bool Start(bool object);
    bool End();
    std::string Where() const;

    // Levels past depth are kept for their storage, so that a level costs no allocation.
    std::vector<Level> levels;
    std::size_t depth = 0;
    bool found = false;
    std::string duplicateWhere;
    std::string duplicateKey;
};
