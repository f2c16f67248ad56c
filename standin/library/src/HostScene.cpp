/*
 * Owns the scene's nodes and finds them by index or name. AddNode keeps three containers in step:
 * nodes owns them, order holds their handles for the selection dialog, and byName serves lookups.
 */
#include "standin/HostScene.h"

HostScene::HostScene() = default;

HostScene::~HostScene() = default;

SceneNode* HostScene::AddNode(const char* name) {
    // A null name or one already taken adds nothing, so each name leads to one node.
    if (name == nullptr || byName.count(name) != 0) {
        return nullptr;
    }
    // Each node has its own allocation, so pointers handed out stay valid while the vector grows.
    nodes.push_back(std::make_unique<SceneNode>(name));
    SceneNode* node = nodes.back().get();
    order.push_back(node->Handle());
    byName.emplace(node->GetName(), node);
    return node;
}

int HostScene::NodeCount() const {
    return static_cast<int>(nodes.size());
}

SceneNode* HostScene::Node(int index) const {
    if (index < 0 || index >= NodeCount()) {
        return nullptr;
    }
    return nodes[static_cast<std::size_t>(index)].get();
}

NodeImplementation* HostScene::GetNodeByName(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

BOOL HostScene::SelectByNameDialog(PluginPicker picker) {
    // The bridge gives a dialog without an owner to the active window.
    HWND owner = selectByNameOwner == SelectByNameOwner::MainWindow ? mainWindow : nullptr;
    // The handles are passed in the order the nodes were added.
    return BridgeSelectByNameDialog(owner, order.data(), static_cast<int>(order.size()),
                                    picker.Handle());
}

void HostScene::SetSelectByNameOwner(SelectByNameOwner owner, HWND window) {
    selectByNameOwner = owner;
    mainWindow = window;
}
