#include "standin/SceneImplementation.h"

namespace {

// The cast must name the very type whose constructor passed this as the context; a void pointer
// carries no type to check against.
NodeImplementation* Node(void* context) {
    return static_cast<NodeImplementation*>(context);
}

InterfaceImplementation* Scene(void* context) {
    return static_cast<InterfaceImplementation*>(context);
}

// The entries are matched to the table's fields by position, so their order must follow the
// declaration of BridgeNodeCalls.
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

PickerImplementation* Picker(void* context) {
    return static_cast<PickerImplementation*>(context);
}

const BridgePickerCalls PICKER_CALLS = {
    [](void* self) { return Picker(self)->DialogTitle(); },
    [](void* self) { return Picker(self)->ButtonText(); },
    [](void* self) { return Picker(self)->SingleSelect(); },
    [](void* self) { return Picker(self)->UseFilter(); },
    [](void* self, BridgeNode* node) { return Picker(self)->Filter(node); },
    [](void* self) { return Picker(self)->UseProc(); },
    [](void* self, BridgeNode* const* nodes, int count) {
        // The bridge passes a pointer and a count; the copy gives Proc a vector of its own.
        Picker(self)->Proc(std::vector<BridgeNode*>(nodes, nodes + count));
    },
    [](void* self) { return Picker(self)->DoCustomHilite(); },
    [](void* self, BridgeNode* node) { return Picker(self)->DoHilite(node); },
};

} // namespace

PickerImplementation::PickerImplementation() : handle(BridgePickerCreate(&PICKER_CALLS, this)) {}

// The handle keeps this object's address as its context, so the object must stay where it is for
// as long as the handle is used.
NodeImplementation::NodeImplementation() : handle(BridgeNodeCreate(&NODE_CALLS, this)) {}

InterfaceImplementation::InterfaceImplementation()
    : handle(BridgeSceneCreate(&SCENE_CALLS, this)) {}

// A scene that goes while it is registered stops being the host's scene, or its thread's,
// first.
InterfaceImplementation::~InterfaceImplementation() {
    if (BridgeRunningHost() == handle) {
        BridgeSetRunningHost(nullptr);
    }
    if (BridgeThreadHost() == handle) {
        BridgeSetThreadHost(nullptr);
    }
    BridgeSceneDestroy(handle);
}

void RegisterHostInterface(InterfaceImplementation* host) {
    BridgeSetRunningHost(host != nullptr ? host->Handle() : nullptr);
}

BridgeScene* RegisteredHostInterface() {
    return BridgeRunningHost();
}

void RegisterThreadHostInterface(InterfaceImplementation* host) {
    BridgeSetThreadHost(host != nullptr ? host->Handle() : nullptr);
}
