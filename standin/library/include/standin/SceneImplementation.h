#pragma once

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

// The scene that ImageFilter::Max hands to every filter while the host runs; null ends it.
void RegisterHostInterface(InterfaceImplementation* host);
// The handle of the registered scene; null when none is.
BridgeScene* RegisteredHostInterface();
