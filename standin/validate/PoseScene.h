#pragma once

#include <string>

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
        return name != nullptr ? &node : nullptr;
    }
    BOOL SelectByNameDialog(PluginPicker) override { return FALSE; }

    PoseNode node;
    long long lookups = 0;
};
