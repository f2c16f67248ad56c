#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "standin/SceneImplementation.h"
#include "validate/MemoryProbe.h"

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
        if (keepsNames) {
            Keep(name);
        }
        return &node;
    }
    BOOL SelectByNameDialog(PluginPicker) override { return FALSE; }

    PoseNode node;
    long long lookups = 0;
    // The names asked for, each once, for a scene of the case to hold.
    std::vector<std::string> names;
    bool namesCut = false; // whether it asked for more names than names keeps
    // Only the render check's artefacts need the names; the other checks leave the module's
    // pointers unread.
    bool keepsNames = false;
    bool namesUnread = false; // whether a name did not read as a text within NAME_BOUND
    static constexpr std::size_t MOST_NAMES = 16;
    static constexpr std::size_t NAME_BOUND = 1024;

private:
    // The name comes from the module under check: read it only as far as readable memory goes.
    void Keep(const char* name) {
        std::string read;
        const TextState state = ReadText(name, NAME_BOUND, read);
        if (state != TextState::Good && state != TextState::Empty) {
            namesUnread = true;
            return;
        }
        if (std::find(names.begin(), names.end(), read) == names.end()) {
            if (names.size() < MOST_NAMES) {
                names.push_back(read);
            } else {
                namesCut = true;
            }
        }
    }
};
