/*
 * Replaces one filter's settings by parsing the scene's text, changing that field and writing the
 * document out again with an indent of two blanks.
 */
#include "program/SceneTextEdit.h"

#include <nlohmann/json.hpp>

#include "program/SettingsHex.h"

bool SceneTextWithSettings(const std::string& text, std::size_t index,
                           const std::vector<unsigned char>& block, std::string& edited,
                           std::string& problem) {
    // Ordered, so that the fields keep the order the file gives them.
    using Document = nlohmann::ordered_json;
    // With false as the last argument, a syntax error gives a discarded value and no exception;
    // the test below relies on that.
    Document root = Document::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("filters") ||
        !root["filters"].is_array() || index >= root["filters"].size() ||
        !root["filters"][index].is_object()) {
        problem = "there is no filters[" + std::to_string(index) + "] in the scene's text";
        return false;
    }
    root["filters"][index]["settings"] = HexFromBytes(block);
    edited = root.dump(2) + "\n";
    return true;
}
