#include "standin/SceneImplementation.h"

namespace {

NodeImplementation* Node(void* context) {
    return static_cast<NodeImplementation*>(context);
}

InterfaceImplementation* Scene(void* context) {
    return static_cast<InterfaceImplementation*>(context);
}

const BridgeNodeCalls NODE_CALLS = {
    [](void* self, TimeValue t, Interval* valid, Matrix3* transform) {
        *transform = Node(self)->GetObjectTM(t, valid);
    },
    [](void* self) { return Node(self)->GetName(); },
};

const BridgeSceneCalls SCENE_CALLS = {
    [](void* self, const char* name) -> BridgeNode* {
        NodeImplementation* node = Scene(self)->GetNodeByName(name);
        return node != nullptr ? node->Handle() : nullptr;
    },
    [](void* self, BridgePicker* picker) {
        return Scene(self)->SelectByNameDialog(PluginPicker(picker));
    },
};

} // namespace

NodeImplementation::NodeImplementation() : handle(BridgeNodeCreate(&NODE_CALLS, this)) {}

InterfaceImplementation::InterfaceImplementation()
    : handle(BridgeSceneCreate(&SCENE_CALLS, this)) {}

// A scene that goes while it is registered stops being the host's scene first.
InterfaceImplementation::~InterfaceImplementation() {
    if (BridgeRunningHost() == handle) {
        BridgeSetRunningHost(nullptr);
    }
    BridgeSceneDestroy(handle);
}

void RegisterHostInterface(InterfaceImplementation* host) {
    BridgeSetRunningHost(host != nullptr ? host->Handle() : nullptr);
}

BridgeScene* RegisteredHostInterface() {
    return BridgeRunningHost();
}
