#include "program/JsonKeyCheck.h"

bool JsonKeyCheck::operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
    case Event::object_start:
    case Event::array_start:
        StartElement();
        levels.push_back({event == Event::object_start, {}, {}, 0});
        break;
    case Event::object_end:
    case Event::array_end:
        if (!levels.empty()) {
            levels.pop_back();
        }
        break;
    case Event::key: {
        Level& level = levels.back();
        level.key = parsed.get<std::string>();
        if (!level.keys.insert(level.key).second) {
            throw Duplicate{Where(), level.key};
        }
        break;
    }
    case Event::value:
        StartElement();
        break;
    }
    return true;
}

void JsonKeyCheck::StartElement() {
    if (!levels.empty() && !levels.back().object) {
        ++levels.back().elements;
    }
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
