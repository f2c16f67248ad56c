#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Scene.h"
#include "standin/SceneNode.h"
#include "standin/StandinApi.h"

// The stand-in host's scene, as filters reach it through Max().
class STANDIN_API HostScene final : public Interface {
public:
    HostScene();
    ~HostScene();
    HostScene(const HostScene&) = delete;
    HostScene& operator=(const HostScene&) = delete;

    // Null when the scene has a node of that name already: names are how filters find nodes.
    SceneNode* AddNode(const char* name);
    int NodeCount() const;
    SceneNode* Node(int index) const;

    // Exact, case-sensitive match; null for a null name.
    INode* GetNodeByName(const char* name) override;
    // The host's select-by-name dialog over all nodes, in the order they were added, owned by
    // the window set with SetOwnerWindow.
    BOOL SelectByNameDialog(SelectByNameCallback* callback) override;
    void SetOwnerWindow(HWND owner);

private:
    std::vector<std::unique_ptr<SceneNode>> nodes;
    std::vector<INode*> order;
    std::unordered_map<std::string, SceneNode*> byName;
    HWND ownerWindow = nullptr;
};
