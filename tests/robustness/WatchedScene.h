#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Scene.h"
#include "standin/HostScene.h"

// A node of the stand-in scene, watched: the times its transform was asked for.
class WatchedNode final : public INode {
public:
    explicit WatchedNode(SceneNode* node) : node(node) {}
    ~WatchedNode() = default;

    const char* GetName() override { return node->GetName(); }
    Matrix3 GetObjectTM(TimeValue t, Interval* valid) override {
        times.push_back(t);
        validGiven.push_back(valid != nullptr);
        return node->GetObjectTM(t, valid);
    }

    SceneNode* node;
    std::vector<TimeValue> times;
    std::vector<bool> validGiven;
};

// The stand-in host's scene, watched: every look-up by name, and the nodes it hands out.
class WatchedScene final : public Interface {
public:
    WatchedScene() = default;
    ~WatchedScene() = default;
    WatchedScene(const WatchedScene&) = delete;
    WatchedScene& operator=(const WatchedScene&) = delete;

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

    INode* GetNodeByName(const char* name) override {
        asked.push_back(name != nullptr ? std::string(name) : std::string());
        INode* node = scene.GetNodeByName(name);
        const auto found = watched.find(node);
        return found != watched.end() ? found->second.get() : nullptr;
    }
    BOOL SelectByNameDialog(SelectByNameCallback*) override {
        ++dialogs;
        return FALSE;
    }

    std::vector<std::string> asked;
    int dialogs = 0;

private:
    HostScene scene;
    std::unordered_map<INode*, std::unique_ptr<WatchedNode>> watched;
};
