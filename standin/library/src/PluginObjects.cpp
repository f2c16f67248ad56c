/*
 * Passes the host's own objects to plug-in descriptors, filters and pickers across the bridge,
 * which deals in handles. Each method swaps its host object for that object's handle through a
 * HandleOf overload and forwards the call with the wrapped plug-in object.
 */
#include "standin/PluginObjects.h"

#include "standin/SceneImplementation.h"
#include "standin/StorageImplementation.h"

namespace {
// The overloads let a null object through as a null handle, so callers may pass null without a
// check of their own.
BridgeScene* HandleOf(InterfaceImplementation* host) {
    return host != nullptr ? host->Handle() : nullptr;
}

BridgeBitmap* HandleOf(HostBitmap* map) {
    return map != nullptr ? map->Handle() : nullptr;
}

BridgeNode* HandleOf(NodeImplementation* node) {
    return node != nullptr ? node->Handle() : nullptr;
}
} // namespace

std::unique_ptr<PluginFilter> PluginDescriptor::Create(BOOL loading) const {
    BridgeFilter* filter = BridgeDescriptorCreate(descriptor, loading);
    if (filter == nullptr) {
        // A bridge that creates nothing gives a null pointer here, not a PluginFilter around a
        // null handle, so callers need to test only the pointer.
        return nullptr;
    }
    return std::make_unique<PluginFilter>(filter);
}

int PluginDescriptor::BeginCreate(InterfaceImplementation* host) const {
    return BridgeDescriptorBeginCreate(descriptor, HandleOf(host));
}

int PluginDescriptor::EndCreate(InterfaceImplementation* host) const {
    return BridgeDescriptorEndCreate(descriptor, HandleOf(host));
}

BOOL PluginDescriptor::OkToCreate(InterfaceImplementation* host) const {
    return BridgeDescriptorOkToCreate(descriptor, HandleOf(host));
}

void PluginFilter::SetSource(HostBitmap* map) {
    BridgeFilterSetSource(filter, HandleOf(map));
}

void PluginFilter::SetForeground(HostBitmap* map) {
    BridgeFilterSetForeground(filter, HandleOf(map));
}

void PluginFilter::SetMask(HostBitmap* map) {
    BridgeFilterSetMask(filter, HandleOf(map));
}

BOOL PluginPicker::Filter(NodeImplementation* node) const {
    return BridgePickerFilter(picker, HandleOf(node));
}

void PluginPicker::Proc(const std::vector<NodeImplementation*>& nodes) const {
    // The array lives only for the length of the call. It keeps the order and the count of the
    // nodes, with a null node as a null entry.
    std::vector<BridgeNode*> handles;
    for (NodeImplementation* node : nodes) {
        handles.push_back(HandleOf(node));
    }
    BridgePickerProc(picker, handles.data(), static_cast<int>(handles.size()));
}

BOOL PluginPicker::DoHilite(NodeImplementation* node) const {
    return BridgePickerDoHilite(picker, HandleOf(node));
}
