#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "standin/SceneImplementation.h"
#include "standin/SceneNode.h"

// Which window the host's select-by-name dialog belongs to; hosts differ.
enum class SelectByNameOwner {
    // The window the user works in, a plug-in's dialog typically: it is disabled meanwhile.
    ActiveWindow,
    // The host's main window: a plug-in's dialog beneath it stays enabled.
    MainWindow,
};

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
    // The host's select-by-name dialog over all nodes, in the order they were added, owned as
    // SetSelectByNameOwner chose; by the active window until then.
    BOOL SelectByNameDialog(PluginPicker picker) override;
    // window is the host's main window, which SelectByNameOwner::MainWindow names.
    void SetSelectByNameOwner(SelectByNameOwner owner, HWND window);

private:
    std::vector<std::unique_ptr<SceneNode>> nodes;
    std::vector<BridgeNode*> order;
    std::unordered_map<std::string, SceneNode*> byName;
    SelectByNameOwner selectByNameOwner = SelectByNameOwner::ActiveWindow;
    HWND mainWindow = nullptr;
};
