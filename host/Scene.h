#pragma once

#include <windows.h>

#include "Geometry.h"
#include "Tab.h"
#include "Time.h"

// The host declares the transform before the name; its vtable, and so ours, holds them in that
// order.
class INode {
public:
    // Object-to-world transform at time t; valid, when given, receives how long it holds.
    virtual Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) = 0;
    virtual const char* GetName() = 0;

protected:
    ~INode() = default;
};

using INodeTab = Tab<INode*>;

// What the host's select-by-name dialog asks of whoever opened it.
class SelectByNameCallback {
public:
    virtual const char* DialogTitle() { return ""; }
    virtual const char* ButtonText() { return ""; }
    virtual BOOL SingleSelect() { return FALSE; }
    virtual BOOL UseFilter() { return TRUE; }
    virtual BOOL Filter(INode*) { return TRUE; }
    virtual BOOL UseProc() { return TRUE; }
    virtual void Proc(INodeTab&) {}
    virtual BOOL DoCustomHilite() { return FALSE; }
    virtual BOOL DoHilite(INode*) { return FALSE; }

protected:
    ~SelectByNameCallback() = default;
};

// The running host's scene.
class Interface {
public:
    virtual INode* GetNodeByName(const char* name) = 0;
    // Runs modally; nonzero when the user completed a pick.
    virtual BOOL SelectByNameDialog(SelectByNameCallback* callback) = 0;

protected:
    ~Interface() = default;
};
