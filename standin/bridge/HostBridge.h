#pragma once

// The stand-in host's one crossing between its two compilers. The host's libraries and the
// plug-ins speak Microsoft's C++ ABI; the scene, the program and the tests are built with
// mingw-w64, whose C++ objects do not fit those vtables. Everything mingw code asks of the
// host's C++ objects, or of a plug-in's, goes through these C functions, which both compilers
// call the same way; mingw code that must act as a host object (a scene, a node, a frame)
// hands over a table of C functions, and the bridge wraps it in the host's class.
//
// Objects travel as addresses of the opaque types below; the host's plain value types
// (points, matrices, pixels, render information) travel by pointer, laid out alike by both
// compilers, as the assertions at the end check on each side.

#include <cstddef>
#include <windows.h>

#include "Color.h"
#include "Geometry.h"
#include "RenderInfo.h"
#include "Time.h"

#ifdef HOST_BRIDGE_BUILD
#define BRIDGE_API extern "C" __declspec(dllexport)
#else
#define BRIDGE_API extern "C" __declspec(dllimport)
#endif

struct BridgeDescriptor; // a plug-in's ClassDescriptor
struct BridgeFilter;     // an ImageFilter made by a plug-in's descriptor
struct BridgePicker;     // a SelectByNameCallback a plug-in handed to the host
struct BridgeStorage;    // a BitmapStorage of the host
struct BridgeBitmap;     // a Bitmap of the host
struct BridgeNode;       // an INode of the host
struct BridgeScene;      // an Interface of the host
struct BridgeCustEdit;   // the host's ICustEdit
struct BridgeSpinner;    // the host's ISpinnerControl
struct BridgeSwatch;     // the host's IColorSwatch

// What a module's LibClassDesc gives, under the bridge's name for it.
class ClassDescriptor;
inline BridgeDescriptor* BridgeDescriptorOf(ClassDescriptor* exported) {
    return reinterpret_cast<BridgeDescriptor*>(exported);
}

// The class descriptor's operations, in the order the interface declares them.
BRIDGE_API int BridgeDescriptorIsPublic(BridgeDescriptor* descriptor);
// What Create gives, as the host takes it for a class of the image-filter super-class.
BRIDGE_API BridgeFilter* BridgeDescriptorCreate(BridgeDescriptor* descriptor, BOOL loading);
BRIDGE_API int BridgeDescriptorBeginCreate(BridgeDescriptor* descriptor, BridgeScene* host);
BRIDGE_API int BridgeDescriptorEndCreate(BridgeDescriptor* descriptor, BridgeScene* host);
BRIDGE_API const char* BridgeDescriptorClassName(BridgeDescriptor* descriptor);
BRIDGE_API DWORD BridgeDescriptorSuperClass(BridgeDescriptor* descriptor);
// The two words of the class identifier, first word first.
BRIDGE_API void BridgeDescriptorClassID(BridgeDescriptor* descriptor, DWORD words[2]);
BRIDGE_API const char* BridgeDescriptorCategory(BridgeDescriptor* descriptor);
BRIDGE_API BOOL BridgeDescriptorOkToCreate(BridgeDescriptor* descriptor, BridgeScene* host);
BRIDGE_API BOOL BridgeDescriptorHasClassParams(BridgeDescriptor* descriptor);
BRIDGE_API void BridgeDescriptorEditClassParams(BridgeDescriptor* descriptor, HWND parent);
BRIDGE_API void BridgeDescriptorResetClassParams(BridgeDescriptor* descriptor, BOOL fileReset);
BRIDGE_API int BridgeDescriptorNumActionTables(BridgeDescriptor* descriptor);
BRIDGE_API void* BridgeDescriptorGetActionTable(BridgeDescriptor* descriptor, int index);
BRIDGE_API int BridgeDescriptorExecute(BridgeDescriptor* descriptor, int command);

// The image filter's operations, in the order ImageFilter declares them. Delete runs the
// virtual destructor, as the host disposes of a filter.
BRIDGE_API void BridgeFilterDelete(BridgeFilter* filter);
BRIDGE_API const char* BridgeFilterDescription(BridgeFilter* filter);
BRIDGE_API const char* BridgeFilterAuthorName(BridgeFilter* filter);
BRIDGE_API const char* BridgeFilterLegalNotice(BridgeFilter* filter);
BRIDGE_API DWORD BridgeFilterVersion(BridgeFilter* filter);
BRIDGE_API DWORD BridgeFilterCapability(BridgeFilter* filter);
BRIDGE_API int BridgeFilterShowAbout(BridgeFilter* filter, HWND parent);
BRIDGE_API BOOL BridgeFilterShowControl(BridgeFilter* filter, HWND parent);
BRIDGE_API void BridgeFilterSetSource(BridgeFilter* filter, BridgeBitmap* map);
BRIDGE_API void BridgeFilterSetForeground(BridgeFilter* filter, BridgeBitmap* map);
BRIDGE_API void BridgeFilterSetMask(BridgeFilter* filter, BridgeBitmap* map);
BRIDGE_API void BridgeFilterSetFilterInfo(BridgeFilter* filter, void* info);
BRIDGE_API BOOL BridgeFilterRender(BridgeFilter* filter, HWND progress);
BRIDGE_API BridgeScene* BridgeFilterMax(BridgeFilter* filter);
BRIDGE_API int BridgeFilterLerpByFraction(BridgeFilter* filter, int a, int b, float amount);
BRIDGE_API int BridgeFilterLerpBySteps(BridgeFilter* filter, int a, int b, int amount);
BRIDGE_API DWORD BridgeFilterEvaluateConfigure(BridgeFilter* filter);
BRIDGE_API BOOL BridgeFilterLoadConfigure(BridgeFilter* filter, void* block);
BRIDGE_API BOOL BridgeFilterSaveConfigure(BridgeFilter* filter, void* block);
BRIDGE_API BOOL BridgeFilterCreatePreview(BridgeFilter* filter, HWND parent, BridgeBitmap** source,
                                          int frame, int width, int height, float aspect,
                                          BridgeBitmap** preview, DWORD flags);
BRIDGE_API DWORD BridgeFilterChannelsRequired(BridgeFilter* filter);

// The select-by-name callback's operations, in the order the host declares them. The
// selection procedure gets a node table of the given nodes.
BRIDGE_API const char* BridgePickerDialogTitle(BridgePicker* picker);
BRIDGE_API const char* BridgePickerButtonText(BridgePicker* picker);
BRIDGE_API BOOL BridgePickerSingleSelect(BridgePicker* picker);
BRIDGE_API BOOL BridgePickerUseFilter(BridgePicker* picker);
BRIDGE_API BOOL BridgePickerFilter(BridgePicker* picker, BridgeNode* node);
BRIDGE_API BOOL BridgePickerUseProc(BridgePicker* picker);
BRIDGE_API void BridgePickerProc(BridgePicker* picker, BridgeNode* const* nodes, int count);
BRIDGE_API BOOL BridgePickerDoCustomHilite(BridgePicker* picker);
BRIDGE_API BOOL BridgePickerDoHilite(BridgePicker* picker, BridgeNode* node);

// A select-by-name callback of mingw code's own, for the host's dialog to call as a plug-in's.
struct BridgePickerCalls {
    const char*(__cdecl* dialogTitle)(void* context);
    const char*(__cdecl* buttonText)(void* context);
    BOOL(__cdecl* singleSelect)(void* context);
    BOOL(__cdecl* useFilter)(void* context);
    BOOL(__cdecl* filter)(void* context, BridgeNode* node);
    BOOL(__cdecl* useProc)(void* context);
    void(__cdecl* proc)(void* context, BridgeNode* const* nodes, int count);
    BOOL(__cdecl* doCustomHilite)(void* context);
    BOOL(__cdecl* doHilite)(void* context, BridgeNode* node);
};
BRIDGE_API BridgePicker* BridgePickerCreate(const BridgePickerCalls* calls, void* context);
BRIDGE_API void BridgePickerDestroy(BridgePicker* picker);

// A frame storage of mingw code's own, which the host and its plug-ins reach as a
// BitmapStorage.
struct BridgeStorageCalls {
    int(__cdecl* width)(void* context);
    int(__cdecl* height)(void* context);
    int(__cdecl* putPixels)(void* context, int x, int y, int count, BMM_Color_64* pixels);
    int(__cdecl* getPixels)(void* context, int x, int y, int count, BMM_Color_64* pixels);
    RenderInfo*(__cdecl* getRenderInfo)(void* context);
};
// The calls are copied; the context must outlive the storage.
BRIDGE_API BridgeStorage* BridgeStorageCreate(const BridgeStorageCalls* calls, void* context);
// Also for the host's own frames.
BRIDGE_API void BridgeStorageDestroy(BridgeStorage* storage);
BRIDGE_API int BridgeStorageWidth(BridgeStorage* storage);
BRIDGE_API int BridgeStorageHeight(BridgeStorage* storage);
BRIDGE_API int BridgeStoragePutPixels(BridgeStorage* storage, int x, int y, int count,
                                      BMM_Color_64* pixels);
BRIDGE_API int BridgeStorageGetPixels(BridgeStorage* storage, int x, int y, int count,
                                      BMM_Color_64* pixels);
BRIDGE_API RenderInfo* BridgeStorageRenderInfo(BridgeStorage* storage);

// The host's own frame of 64-bit pixels; empty (0 x 0) when the size is not positive or
// cannot be allocated.
BRIDGE_API BridgeStorage* BridgeFrameCreate(int width, int height, RenderInfo* info);
// Row by row from the top. These four take only what BridgeFrameCreate gave.
BRIDGE_API BMM_Color_64* BridgeFramePixels(BridgeStorage* frame);
BRIDGE_API void BridgeFrameFill(BridgeStorage* frame, const BMM_Color_64* pixel);
BRIDGE_API void BridgeFrameSetRenderInfo(BridgeStorage* frame, RenderInfo* info);
// 1 when PutPixels refused a run of pixels (count > 0) for a null pointer since the last call;
// the call clears it.
BRIDGE_API int BridgeFrameTakeNullPixelsRefused(BridgeStorage* frame);

// The host's Bitmap over a storage, which may be null.
BRIDGE_API BridgeBitmap* BridgeBitmapCreate(BridgeStorage* storage);
BRIDGE_API void BridgeBitmapDestroy(BridgeBitmap* map);
BRIDGE_API int BridgeBitmapWidth(BridgeBitmap* map);
BRIDGE_API int BridgeBitmapHeight(BridgeBitmap* map);
BRIDGE_API int BridgeBitmapPutPixels(BridgeBitmap* map, int x, int y, int count,
                                     BMM_Color_64* pixels);
BRIDGE_API int BridgeBitmapGetPixels(BridgeBitmap* map, int x, int y, int count,
                                     BMM_Color_64* pixels);

// A scene node of mingw code's own, reached as an INode.
struct BridgeNodeCalls {
    void(__cdecl* objectTM)(void* context, TimeValue time, Interval* valid, Matrix3* transform);
    const char*(__cdecl* name)(void* context);
};
BRIDGE_API BridgeNode* BridgeNodeCreate(const BridgeNodeCalls* calls, void* context);
BRIDGE_API void BridgeNodeDestroy(BridgeNode* node);
// Through the node's INode operations, as a plug-in calls them.
BRIDGE_API void BridgeNodeObjectTM(BridgeNode* node, TimeValue time, Interval* valid,
                                   Matrix3* transform);
BRIDGE_API const char* BridgeNodeName(BridgeNode* node);

// A scene of mingw code's own, reached as the host's Interface.
struct BridgeSceneCalls {
    BridgeNode*(__cdecl* nodeByName)(void* context, const char* name);
    BOOL(__cdecl* selectByName)(void* context, BridgePicker* picker);
};
BRIDGE_API BridgeScene* BridgeSceneCreate(const BridgeSceneCalls* calls, void* context);
BRIDGE_API void BridgeSceneDestroy(BridgeScene* scene);
// What ImageFilter::Max gives every filter while the host runs; null when none runs.
BRIDGE_API void BridgeSetRunningHost(BridgeScene* scene);
BRIDGE_API BridgeScene* BridgeRunningHost(void);
// What Max gives filters on the calling thread instead, while it is set; null ends it.
BRIDGE_API void BridgeSetThreadHost(BridgeScene* scene);
BRIDGE_API BridgeScene* BridgeThreadHost(void);
// The host's select-by-name dialog over the given nodes.
BRIDGE_API BOOL BridgeSelectByNameDialog(HWND owner, BridgeNode* const* nodes, int count,
                                         BridgePicker* picker);

// The host's geometry routines.
BRIDGE_API void BridgeMapCamToScreen(RenderInfo* info, const Point3* camera, Point2* screen);
BRIDGE_API void BridgePointTimesMatrix(const Point3* point, const Matrix3* matrix, Point3* result);

// Whether the host's assertion report comes back to its caller: the host's contract leaves
// it open, and the stand-in host does either.
enum class AssertionEnding { EndsProcess, Returns };
BRIDGE_API void BridgeSetAssertionEnding(AssertionEnding ending);
// The host's assertion report, as assert1 makes it.
BRIDGE_API void BridgeAssert(int line, const char* file);
// How many reports have been made since the host's libraries were loaded.
BRIDGE_API int BridgeAssertionReports(void);
// The entry at index of a node table of the given nodes, through the table's own index
// operation and its check; null when that gives no entry.
BRIDGE_API BridgeNode* BridgeNodeTableEntry(BridgeNode* const* nodes, int count, int index);

// The host's custom controls, as plug-ins reach them, and what only the host knows of them.
BRIDGE_API void BridgeInitCustomControls(HINSTANCE module);
BRIDGE_API BOOL BridgeCenterWindow(HWND window, HWND parent);
BRIDGE_API BridgeCustEdit* BridgeGetICustEdit(HWND window);
BRIDGE_API void BridgeReleaseICustEdit(BridgeCustEdit* edit);
BRIDGE_API void BridgeCustEditGetText(BridgeCustEdit* edit, char* text, int length);
BRIDGE_API void BridgeCustEditSetText(BridgeCustEdit* edit, int value);
BRIDGE_API BridgeSpinner* BridgeGetISpinner(HWND window);
BRIDGE_API void BridgeReleaseISpinner(BridgeSpinner* spinner);
BRIDGE_API void BridgeSpinnerSetValue(BridgeSpinner* spinner, int value, int notify);
BRIDGE_API void BridgeSpinnerSetLimits(BridgeSpinner* spinner, int low, int high, int limitCurrent);
BRIDGE_API void BridgeSpinnerLinkToEdit(BridgeSpinner* spinner, HWND edit, int editType);
BRIDGE_API BridgeSwatch* BridgeGetIColorSwatch(HWND window, COLORREF color, const char* title);
BRIDGE_API void BridgeReleaseIColorSwatch(BridgeSwatch* swatch);
BRIDGE_API COLORREF BridgeSwatchGetColor(BridgeSwatch* swatch);
BRIDGE_API int BridgeSpinnerValue(HWND spinner);
BRIDGE_API COLORREF BridgeSwatchColor(HWND swatch);
BRIDGE_API int BridgeOpenControlInterfaces(void);
BRIDGE_API int BridgeCustomControlPreparations(void);

// The value types as both compilers must lay them out.
static_assert(sizeof(Point2) == 8 && sizeof(Point3) == 12 && sizeof(Matrix3) == 48);
static_assert(sizeof(Color) == 12 && sizeof(BMM_Color_64) == 8 && sizeof(Interval) == 8);
static_assert(sizeof(RenderInfo) == 224);
static_assert(offsetof(RenderInfo, fieldRender) == 20 && offsetof(RenderInfo, renderTime) == 24);
static_assert(offsetof(RenderInfo, worldToCam) == 32 && offsetof(RenderInfo, camToWorld) == 128);
