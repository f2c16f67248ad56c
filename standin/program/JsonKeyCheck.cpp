#include "program/JsonKeyCheck.h"

bool JsonKeyCheck::FindDuplicate(const std::string& text, std::string& where, std::string& key) {
    JsonKeyCheck check;
    nlohmann::json::sax_parse(text, &check);
    where = check.duplicateWhere;
    key = check.duplicateKey;
    return check.found;
}

bool JsonKeyCheck::key(string_t& name) {
    Level& level = levels.back();
    level.key = name;
    if (!level.keys.insert(name).second) {
        found = true;
        duplicateKey = name;
        duplicateWhere = Where();
        return false;
    }
    return true;
}

bool JsonKeyCheck::Element() {
    if (!levels.empty() && !levels.back().object) {
        ++levels.back().elements;
    }
    return true;
}

bool JsonKeyCheck::Start(bool object) {
    Element();
    levels.push_back({object, {}, {}, 0});
    return true;
}

bool JsonKeyCheck::End() {
    if (!levels.empty()) {
        levels.pop_back();
    }
    return true;
}

std::string JsonKeyCheck::Where() const {
    std::string where;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const Level& outer = levels[i];
        if (outer.object) {
            where += (where.empty() ? "" : ".") + outer.key;
        } else {
            where += "[" + std::to_string(outer.elements - 1) + "]";
        }
    }
    return where;
}
