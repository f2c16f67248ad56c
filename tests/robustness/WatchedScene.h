#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "standin/HostScene.h"
#include "standin/SceneImplementation.h"

// A node of the stand-in scene, watched: the times its transform was asked for.
class WatchedNode final : public NodeImplementation {
public:
    explicit WatchedNode(SceneNode* node) : node(node) {}

    Matrix3 GetObjectTM(TimeValue t, Interval* valid) override {
        times.push_back(t);
        validGiven.push_back(valid != nullptr);
        return node->GetObjectTM(t, valid);
    }
    const char* GetName() override { return node->GetName(); }

    SceneNode* node;
    std::vector<TimeValue> times;
    std::vector<bool> validGiven;
};

// The stand-in host's scene, watched: every look-up by name, and the nodes it hands out.
class WatchedScene final : public InterfaceImplementation {
public:
    WatchedScene() = default;

    // Null when the scene has a node of that name already.
    SceneNode* AddNode(const std::string& name) {
        SceneNode* node = scene.AddNode(name.c_str());
        if (node != nullptr) {
            watched.emplace(node, std::make_unique<WatchedNode>(node));
        }
        return node;
    }

    WatchedNode* Watched(SceneNode* node) const {
        const auto found = watched.find(node);
        return found != watched.end() ? found->second.get() : nullptr;
    }

    NodeImplementation* GetNodeByName(const char* name) override {
        asked.push_back(name != nullptr ? std::string(name) : std::string());
        NodeImplementation* node = scene.GetNodeByName(name);
        const auto found = watched.find(node);
        return found != watched.end() ? found->second.get() : nullptr;
    }
    BOOL SelectByNameDialog(PluginPicker) override {
        ++dialogs;
        return FALSE;
    }

    std::vector<std::string> asked;
    int dialogs = 0;

private:
    HostScene scene;
    std::unordered_map<NodeImplementation*, std::unique_ptr<WatchedNode>> watched;
};
