#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "standin/SceneImplementation.h"

// The node every name finds, standing where the check puts it.
class PoseNode final : public NodeImplementation {
public:
    Matrix3 GetObjectTM(TimeValue, Interval*) override { return pose; }
    const char* GetName() override { return "Validation Node"; }

    Matrix3 pose;
};

// A scene in which any node a filter asks for exists: a module under check names nodes from
// its own settings, which the validator cannot know.
class PoseScene final : public InterfaceImplementation {
public:
    NodeImplementation* GetNodeByName(const char* name) override {
        ++lookups;
        if (name == nullptr) {
            return nullptr;
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            if (names.size() < MOST_NAMES) {
                names.push_back(name);
            } else {
                namesCut = true;
            }
        }
        return &node;
    }
    BOOL SelectByNameDialog(PluginPicker) override { return FALSE; }

    PoseNode node;
    long long lookups = 0;
    // The names asked for, each once, for a scene of the case to hold.
    std::vector<std::string> names;
    bool namesCut = false; // whether it asked for more names than names keeps
    static constexpr std::size_t MOST_NAMES = 16;
};
