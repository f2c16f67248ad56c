#pragma once

#include <vector>

#include "bridge/HostBridge.h"
#include "standin/PluginObjects.h"

// A scene node whose operations are this program's own; plug-ins reach it as an INode.
class NodeImplementation {
public:
    NodeImplementation();
    virtual ~NodeImplementation() { BridgeNodeDestroy(handle); }
    NodeImplementation(const NodeImplementation&) = delete;
    NodeImplementation& operator=(const NodeImplementation&) = delete;

    // Object-to-world transform at time t; valid, when given, receives how long it holds.
    virtual Matrix3 GetObjectTM(TimeValue t, Interval* valid) = 0;
    virtual const char* GetName() = 0;

    BridgeNode* Handle() const { return handle; }

private:
    BridgeNode* const handle;
};

// A scene whose operations are this program's own; plug-ins reach it as the host's Interface.
class InterfaceImplementation {
public:
    InterfaceImplementation();
    virtual ~InterfaceImplementation();
    InterfaceImplementation(const InterfaceImplementation&) = delete;
    InterfaceImplementation& operator=(const InterfaceImplementation&) = delete;

    // Null when no node has the name.
    virtual NodeImplementation* GetNodeByName(const char* name) = 0;
    // Runs modally; nonzero when the user completed a pick.
    virtual BOOL SelectByNameDialog(PluginPicker picker) = 0;

    BridgeScene* Handle() const { return handle; }

private:
    BridgeScene* const handle;
};

// A select-by-name callback whose operations are this program's own, for the host's
// select-by-name dialog to call as it calls a plug-in's. The nodes are the dialog's, by handle.
class PickerImplementation {
public:
    PickerImplementation();
    virtual ~PickerImplementation() { BridgePickerDestroy(handle); }
    PickerImplementation(const PickerImplementation&) = delete;
    PickerImplementation& operator=(const PickerImplementation&) = delete;

    virtual const char* DialogTitle() = 0;
    virtual const char* ButtonText() = 0;
    virtual BOOL SingleSelect() = 0;
    virtual BOOL UseFilter() = 0;
    virtual BOOL Filter(BridgeNode* node) = 0;
    virtual BOOL UseProc() = 0;
    virtual void Proc(const std::vector<BridgeNode*>& nodes) = 0;
    virtual BOOL DoCustomHilite() = 0;
    virtual BOOL DoHilite(BridgeNode* node) = 0;

    BridgePicker* Handle() const { return handle; }

private:
    BridgePicker* const handle;
};

// The scene that ImageFilter::Max hands to every filter while the host runs; null ends it.
void RegisterHostInterface(InterfaceImplementation* host);
// The handle of the registered scene; null when none is.
BridgeScene* RegisteredHostInterface();

// The scene registered as the running host's for as long as this lives.
class ScopedHostInterface {
public:
    explicit ScopedHostInterface(InterfaceImplementation& scene) { RegisterHostInterface(&scene); }
    ~ScopedHostInterface() { RegisterHostInterface(nullptr); }
    ScopedHostInterface(const ScopedHostInterface&) = delete;
    ScopedHostInterface& operator=(const ScopedHostInterface&) = delete;
};

// The scene that ImageFilter::Max hands to filters on the calling thread instead of the running
// host's; null ends it.
void RegisterThreadHostInterface(InterfaceImplementation* host);

// The calling thread's own scene for as long as this lives.
class ScopedThreadHostInterface {
public:
    explicit ScopedThreadHostInterface(InterfaceImplementation& scene) {
        RegisterThreadHostInterface(&scene);
    }
    ~ScopedThreadHostInterface() { RegisterThreadHostInterface(nullptr); }
    ScopedThreadHostInterface(const ScopedThreadHostInterface&) = delete;
    ScopedThreadHostInterface& operator=(const ScopedThreadHostInterface&) = delete;
};
