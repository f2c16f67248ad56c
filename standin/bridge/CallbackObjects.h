/*
 * Adapts tables of C functions to the host's C++ interfaces, so that a virtual call on a storage,
 * node, picker or scene ends in a C function. Each object keeps its own copy of the table and a
 * context pointer, which the calls here pass as first argument. No table entry is tested before it
 * is called, so the table must be filled in for whatever the host may ask.
 */
#pragma once

#include "Bitmap.h"
#include "Scene.h"
#include "bridge/HostBridge.h"

// Host objects whose every operation is a C function of mingw code.

class CallbackStorage final : public BitmapStorage {
public:
    CallbackStorage(const BridgeStorageCalls& calls, void* context)
        : calls(calls), context(context) {}

    int Width() override { return calls.width(context); }
    int Height() override { return calls.height(context); }
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override {
        return calls.putPixels(context, x, y, count, pixels);
    }
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override {
        return calls.getPixels(context, x, y, count, pixels);
    }
    RenderInfo* GetRenderInfo() override { return calls.getRenderInfo(context); }

private:
    // A copy, so the caller's table need not outlive the constructor. The context is only a
    // pointer, and what it refers to must last as long as the calls that use it.
    const BridgeStorageCalls calls;
    void* const context;
};

class CallbackNode final : public INode {
public:
    CallbackNode(const BridgeNodeCalls& calls, void* context) : calls(calls), context(context) {}
    // The destructor of INode is protected and not virtual, so a node made with new has to be
    // deleted through this type.
    ~CallbackNode() = default;

    Matrix3 GetObjectTM(TimeValue t, Interval* valid) override {
        // Starts as the identity, which is what the caller receives if the C function writes
        // nothing. valid is null when the caller omits it and is passed on untested, so the C
        // function must check it before writing.
        Matrix3 transform;
        calls.objectTM(context, t, valid, &transform);
        return transform;
    }
    const char* GetName() override { return calls.name(context); }

private:
    const BridgeNodeCalls calls;
    void* const context;
};

class CallbackPicker final : public SelectByNameCallback {
public:
    CallbackPicker(const BridgePickerCalls& calls, void* context)
        : calls(calls), context(context) {}
    ~CallbackPicker() = default;

    const char* DialogTitle() override { return calls.dialogTitle(context); }
    const char* ButtonText() override { return calls.buttonText(context); }
    BOOL SingleSelect() override { return calls.singleSelect(context); }
    BOOL UseFilter() override { return calls.useFilter(context); }
    BOOL Filter(INode* node) override { return calls.filter(context, Handle(node)); }
    BOOL UseProc() override { return calls.useProc(context); }
    void Proc(INodeTab& nodes) override;
    BOOL DoCustomHilite() override { return calls.doCustomHilite(context); }
    BOOL DoHilite(INode* node) override { return calls.doHilite(context, Handle(node)); }

private:
    static BridgeNode* Handle(INode* node) { return reinterpret_cast<BridgeNode*>(node); }

    const BridgePickerCalls calls;
    void* const context;
};

class CallbackScene final : public Interface {
public:
    CallbackScene(const BridgeSceneCalls& calls, void* context) : calls(calls), context(context) {}
    ~CallbackScene() = default;

    INode* GetNodeByName(const char* name) override {
        // The returned handle must be the address of an INode; a null handle stays null.
        return reinterpret_cast<INode*>(calls.nodeByName(context, name));
    }
    BOOL SelectByNameDialog(SelectByNameCallback* callback) override {
        // The handle is the address of the SelectByNameCallback base, which is what
        // Of(BridgePicker*) expects when it turns it back.
        return calls.selectByName(context, reinterpret_cast<BridgePicker*>(callback));
    }

private:
    const BridgeSceneCalls calls;
    void* const context;
};
