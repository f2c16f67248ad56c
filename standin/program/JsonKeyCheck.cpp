/*
 * Follows a JSON text event by event on a stack of open objects and arrays, and stops the parser
 * at the first key its object already holds. A value, object or array that begins inside an array
 * raises that array's count, so the stack alone can tell the place when a key repeats.
 */
#include "program/JsonKeyCheck.h"

#include <algorithm>

#include "standin/QuotedText.h"

namespace {

constexpr std::size_t FEW_KEYS = 16;

} // namespace

// Malformed text gives false too, unless a key repeats before the fault.
bool JsonKeyCheck::FindDuplicate(const std::string& text, std::string& where, std::string& key) {
    JsonKeyCheck check;
    nlohmann::json::sax_parse(text, &check);
    where = check.duplicateWhere;
    key = check.duplicateKey;
    return check.found;
}

bool JsonKeyCheck::key(string_t& name) {
    Level& level = levels[depth - 1];
    level.key = name;
    bool fresh;
    if (level.few.size() < FEW_KEYS) {
        fresh = std::find(level.few.begin(), level.few.end(), name) == level.few.end();
        if (fresh) {
            level.few.push_back(name);
        }
    } else {
        // Filled once, at the first key after sixteen; few stays full, so later keys come here as
        // well.
        if (level.many.empty()) {
            level.many.insert(level.few.begin(), level.few.end());
        }
        fresh = level.many.insert(name).second;
    }
    if (!fresh) {
        found = true;
        duplicateKey = name;
        duplicateWhere = Where();
        return false;
    }
    return true;
}

bool JsonKeyCheck::Element() {
    if (depth > 0 && !levels[depth - 1].object) {
        ++levels[depth - 1].elements;
    }
    return true;
}

bool JsonKeyCheck::Start(bool object) {
    Element();
    if (depth == levels.size()) {
        levels.emplace_back();
    }
    Level& level = levels[depth++];
    level.object = object;
    level.few.clear();
    level.many.clear();
    level.elements = 0;
    return true;
}

bool JsonKeyCheck::End() {
    if (depth > 0) {
        --depth;
    }
    return true;
}

std::string JsonKeyCheck::Where() const {
    std::string where;
    // The innermost level is the object itself, so only those around it are named. Start has
    // counted it already: for the second element of "nodes", elements is 2 and gives nodes[1].
    for (std::size_t i = 0; i + 1 < depth; ++i) {
        const Level& outer = levels[i];
        if (outer.object) {
            where += (where.empty() ? "" : ".") + EscapedText(outer.key);
        } else {
            where += "[" + std::to_string(outer.elements - 1) + "]";
        }
    }
    return where;
}
