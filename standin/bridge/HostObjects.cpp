// The host's frames, bitmaps, nodes and scenes, made for mingw code and called through the
// host's own classes.
#include <new>

#include "bridge/BridgeCasts.h"
#include "bridge/CallbackObjects.h"
#include "hostlibs/HostSession.h"
#include "hostlibs/SelectByNameDialog.h"
#include "hostlibs/Storage64.h"

namespace {
// Only handles that BridgeFrameCreate gave are frames.
Storage64* FrameOf(BridgeStorage* frame) {
    // A downcast with no check at run time: a handle from BridgeStorageCreate would be read here
    // as a Storage64 that it is not.
    return static_cast<Storage64*>(Of(frame));
}
} // namespace

// The table's entries, as the callback's own procedure sees them.
void CallbackPicker::Proc(INodeTab& nodes) {
    // The host calls this with a table of its own class, which mingw code cannot read, so the
    // entries are copied into a plain array. A table of 3 nodes gives 3 handles in the same order;
    // an empty one takes a single unused slot and the procedure is still called, with count 0.
    const int count = nodes.Count();
    BridgeNode** handles = new (std::nothrow) BridgeNode*[count > 0 ? count : 1];
    // Without memory for the array the procedure is not called at all, so a missing call does not
    // mean an empty selection.
    if (handles == nullptr) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        handles[i] = reinterpret_cast<BridgeNode*>(nodes[i]);
    }
    calls.proc(context, handles, count);
    // The array ends with the call: a procedure that wants the nodes later has to copy the
    // handles.
    delete[] handles;
}

BRIDGE_API BridgePicker* BridgePickerCreate(const BridgePickerCalls* calls, void* context) {
    // The cast to the interface comes before the handle is made, so that the handle holds the
    // address of the SelectByNameCallback part, the same as for a plug-in's own picker.
    return HandleOf<BridgePicker>(
        static_cast<SelectByNameCallback*>(new (std::nothrow) CallbackPicker(*calls, context)));
}

BRIDGE_API void BridgePickerDestroy(BridgePicker* picker) {
    // The cast back to CallbackPicker restricts this to pickers from BridgePickerCreate; one that
    // a plug-in handed over must not come here.
    delete static_cast<CallbackPicker*>(Of(picker));
}

BRIDGE_API BridgeStorage* BridgeStorageCreate(const BridgeStorageCalls* calls, void* context) {
    return HandleOf<BridgeStorage>(new (std::nothrow) CallbackStorage(*calls, context));
}

BRIDGE_API void BridgeStorageDestroy(BridgeStorage* storage) {
    // Deletes through the base class, which is how one function serves both callback storages and
    // frames.
    delete Of(storage);
}

BRIDGE_API int BridgeStorageWidth(BridgeStorage* storage) {
    return Of(storage)->Width();
}

BRIDGE_API int BridgeStorageHeight(BridgeStorage* storage) {
    return Of(storage)->Height();
}

BRIDGE_API int BridgeStoragePutPixels(BridgeStorage* storage, int x, int y, int count,
                                      BMM_Color_64* pixels) {
    return Of(storage)->PutPixels(x, y, count, pixels);
}

BRIDGE_API int BridgeStorageGetPixels(BridgeStorage* storage, int x, int y, int count,
                                      BMM_Color_64* pixels) {
    return Of(storage)->GetPixels(x, y, count, pixels);
}

BRIDGE_API RenderInfo* BridgeStorageRenderInfo(BridgeStorage* storage) {
    return Of(storage)->GetRenderInfo();
}

BRIDGE_API BridgeStorage* BridgeFrameCreate(int width, int height, RenderInfo* info) {
    // A bad size still gives a handle, to an empty frame; the handle is null only when the
    // Storage64 object itself cannot be allocated. The frame keeps the address of info, not a
    // copy, so info must outlive the frame or be replaced through BridgeFrameSetRenderInfo.
    return HandleOf<BridgeStorage>(new (std::nothrow) Storage64(width, height, info));
}

BRIDGE_API BMM_Color_64* BridgeFramePixels(BridgeStorage* frame) {
    // This is the frame's own memory, gone once BridgeStorageDestroy runs. In a frame 10 pixels
    // wide, the pixel at x 3, y 2 is entry 23.
    return FrameOf(frame)->Pixels();
}

BRIDGE_API void BridgeFrameFill(BridgeStorage* frame, const BMM_Color_64* pixel) {
    FrameOf(frame)->Fill(*pixel);
}

BRIDGE_API void BridgeFrameSetRenderInfo(BridgeStorage* frame, RenderInfo* info) {
    FrameOf(frame)->SetRenderInfo(info);
}

BRIDGE_API int BridgeFrameTakeNullPixelsRefused(BridgeStorage* frame) {
    return FrameOf(frame)->TakeNullPixelsRefused() ? 1 : 0;
}

BRIDGE_API BridgeBitmap* BridgeBitmapCreate(BridgeStorage* storage) {
    return HandleOf<BridgeBitmap>(new (std::nothrow) Bitmap(Of(storage)));
}

BRIDGE_API void BridgeBitmapDestroy(BridgeBitmap* map) {
    delete Of(map);
}

BRIDGE_API int BridgeBitmapWidth(BridgeBitmap* map) {
    return Of(map)->Width();
}

BRIDGE_API int BridgeBitmapHeight(BridgeBitmap* map) {
    return Of(map)->Height();
}

BRIDGE_API int BridgeBitmapPutPixels(BridgeBitmap* map, int x, int y, int count,
                                     BMM_Color_64* pixels) {
    return Of(map)->PutPixels(x, y, count, pixels);
}

BRIDGE_API int BridgeBitmapGetPixels(BridgeBitmap* map, int x, int y, int count,
                                     BMM_Color_64* pixels) {
    return Of(map)->GetPixels(x, y, count, pixels);
}

BRIDGE_API BridgeNode* BridgeNodeCreate(const BridgeNodeCalls* calls, void* context) {
    return HandleOf<BridgeNode>(
        static_cast<INode*>(new (std::nothrow) CallbackNode(*calls, context)));
}

BRIDGE_API void BridgeNodeDestroy(BridgeNode* node) {
    delete static_cast<CallbackNode*>(Of(node));
}

// GetObjectTM gives its matrix by value; assigning it to the caller's memory on this side keeps
// that class return from crossing between the compilers.
BRIDGE_API void BridgeNodeObjectTM(BridgeNode* node, TimeValue time, Interval* valid,
                                   Matrix3* transform) {
    *transform = Of(node)->GetObjectTM(time, valid);
}

BRIDGE_API const char* BridgeNodeName(BridgeNode* node) {
    return Of(node)->GetName();
}

BRIDGE_API BridgeScene* BridgeSceneCreate(const BridgeSceneCalls* calls, void* context) {
    return HandleOf<BridgeScene>(
        static_cast<Interface*>(new (std::nothrow) CallbackScene(*calls, context)));
}

BRIDGE_API void BridgeSceneDestroy(BridgeScene* scene) {
    delete static_cast<CallbackScene*>(Of(scene));
}

BRIDGE_API void BridgeSetRunningHost(BridgeScene* scene) {
    // BridgeSceneDestroy itself has no step that withdraws a registration, so a caller registers
    // null before it destroys the running scene.
    RegisterHostInterface(Of(scene));
}

BRIDGE_API BridgeScene* BridgeRunningHost(void) {
    return HandleOf<BridgeScene>(RegisteredHostInterface());
}

BRIDGE_API void BridgeSetThreadHost(BridgeScene* scene) {
    RegisterThreadHostInterface(Of(scene));
}

BRIDGE_API BridgeScene* BridgeThreadHost(void) {
    return HandleOf<BridgeScene>(RegisteredThreadHostInterface());
}

BRIDGE_API BOOL BridgeSelectByNameDialog(HWND owner, BridgeNode* const* nodes, int count,
                                         BridgePicker* picker) {
    // The array is reinterpreted in place, not converted entry by entry. That works only because a
    // node handle is the address of the INode part, as the cast in BridgeNodeCreate ensures.
    return RunSelectByNameDialog(owner, reinterpret_cast<INode* const*>(nodes), count, Of(picker));
}
