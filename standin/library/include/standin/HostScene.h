#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "standin/SceneImplementation.h"
#include "standin/SceneNode.h"

// The stand-in host's scene, as filters reach it through Max().
class HostScene final : public InterfaceImplementation {
public:
    HostScene();
    ~HostScene() override;

    // Null when the scene has a node of that name already: names are how filters find nodes.
    SceneNode* AddNode(const char* name);
    int NodeCount() const;
    SceneNode* Node(int index) const;

    // Exact, case-sensitive match; null for a null name.
    NodeImplementation* GetNodeByName(const char* name) override;
    // The host's select-by-name dialog over all nodes, in the order they were added, owned by
    // the window set with SetOwnerWindow.
    BOOL SelectByNameDialog(PluginPicker picker) override;
    void SetOwnerWindow(HWND owner);

private:
    std::vector<std::unique_ptr<SceneNode>> nodes;
    std::vector<BridgeNode*> order;
    std::unordered_map<std::string, SceneNode*> byName;
    HWND ownerWindow = nullptr;
};
