// The host's calls on a plug-in's objects, each one virtual call through the plug-in's vtable.
#include "bridge/BridgeCasts.h"

BRIDGE_API int BridgeDescriptorIsPublic(BridgeDescriptor* descriptor) {
    return Of(descriptor)->IsPublic();
}

BRIDGE_API BridgeFilter* BridgeDescriptorCreate(BridgeDescriptor* descriptor, BOOL loading) {
    // The cast cannot tell what Create really made. For a descriptor of another super-class the
    // result would be called through the wrong vtable, so a caller asks BridgeDescriptorSuperClass
    // first. The filter is then the caller's, to be ended with BridgeFilterDelete.
    return HandleOf<BridgeFilter>(static_cast<ImageFilter*>(Of(descriptor)->Create(loading)));
}

BRIDGE_API int BridgeDescriptorBeginCreate(BridgeDescriptor* descriptor, BridgeScene* host) {
    return Of(descriptor)->BeginCreate(Of(host));
}

BRIDGE_API int BridgeDescriptorEndCreate(BridgeDescriptor* descriptor, BridgeScene* host) {
    return Of(descriptor)->EndCreate(Of(host));
}

BRIDGE_API const char* BridgeDescriptorClassName(BridgeDescriptor* descriptor) {
    // The plug-in's own pointer is passed on without a copy: the caller does not free it, and it
    // is good only while the plug-in keeps the text and stays loaded.
    return Of(descriptor)->ClassName();
}

BRIDGE_API DWORD BridgeDescriptorSuperClass(BridgeDescriptor* descriptor) {
    return Of(descriptor)->SuperClass();
}

BRIDGE_API void BridgeDescriptorClassID(BridgeDescriptor* descriptor, DWORD words[2]) {
    // The identifier is a class returned by value, which the two compilers may hand back
    // differently, so it is taken apart here and only plain words leave. The array must have room
    // for both.
    const ClassId id = Of(descriptor)->ClassID();
    words[0] = id.PartA();
    words[1] = id.PartB();
}

BRIDGE_API const char* BridgeDescriptorCategory(BridgeDescriptor* descriptor) {
    return Of(descriptor)->Category();
}

BRIDGE_API BOOL BridgeDescriptorOkToCreate(BridgeDescriptor* descriptor, BridgeScene* host) {
    // The answer is only reported; BridgeDescriptorCreate does not consult it, so a caller that
    // means to respect it asks beforehand.
    return Of(descriptor)->OkToCreate(Of(host));
}

BRIDGE_API BOOL BridgeDescriptorHasClassParams(BridgeDescriptor* descriptor) {
    return Of(descriptor)->HasClassParams();
}

BRIDGE_API void BridgeDescriptorEditClassParams(BridgeDescriptor* descriptor, HWND parent) {
    Of(descriptor)->EditClassParams(parent);
}

BRIDGE_API void BridgeDescriptorResetClassParams(BridgeDescriptor* descriptor, BOOL fileReset) {
    Of(descriptor)->ResetClassParams(fileReset);
}

BRIDGE_API int BridgeDescriptorNumActionTables(BridgeDescriptor* descriptor) {
    return Of(descriptor)->NumActionTables();
}

BRIDGE_API void* BridgeDescriptorGetActionTable(BridgeDescriptor* descriptor, int index) {
    return Of(descriptor)->GetActionTable(index);
}

BRIDGE_API int BridgeDescriptorExecute(BridgeDescriptor* descriptor, int command) {
    return Of(descriptor)->Execute(command);
}

BRIDGE_API void BridgeFilterDelete(BridgeFilter* filter) {
    // The virtual destructor is found through the plug-in's vtable and the memory is released by
    // the plug-in's side too, so the block goes back to the heap it came from. The handle is dead
    // afterwards.
    delete Of(filter);
}

BRIDGE_API const char* BridgeFilterDescription(BridgeFilter* filter) {
    return Of(filter)->Description();
}

BRIDGE_API const char* BridgeFilterAuthorName(BridgeFilter* filter) {
    return Of(filter)->AuthorName();
}

BRIDGE_API const char* BridgeFilterLegalNotice(BridgeFilter* filter) {
    return Of(filter)->LegalNotice();
}

BRIDGE_API DWORD BridgeFilterVersion(BridgeFilter* filter) {
    return Of(filter)->Version();
}

BRIDGE_API DWORD BridgeFilterCapability(BridgeFilter* filter) {
    return Of(filter)->Capability();
}

BRIDGE_API int BridgeFilterShowAbout(BridgeFilter* filter, HWND parent) {
    return Of(filter)->ShowAbout(parent);
}

BRIDGE_API BOOL BridgeFilterShowControl(BridgeFilter* filter, HWND parent) {
    return Of(filter)->ShowControl(parent);
}

BRIDGE_API void BridgeFilterSetSource(BridgeFilter* filter, BridgeBitmap* map) {
    // The filter receives the address of the host's Bitmap and no copy is made here, so the bitmap
    // has to live for as long as the filter may use it, BridgeFilterRender included. The same
    // holds for the foreground and the mask.
    Of(filter)->SetSource(Of(map));
}

BRIDGE_API void BridgeFilterSetForeground(BridgeFilter* filter, BridgeBitmap* map) {
    Of(filter)->SetForeground(Of(map));
}

BRIDGE_API void BridgeFilterSetMask(BridgeFilter* filter, BridgeBitmap* map) {
    Of(filter)->SetMask(Of(map));
}

BRIDGE_API void BridgeFilterSetFilterInfo(BridgeFilter* filter, void* info) {
    // The untyped pointer is taken at its word: it must be the address of an ImageFilterInfo as
    // the host's compiler lays it out.
    Of(filter)->SetFilterInfo(static_cast<ImageFilterInfo*>(info));
}

BRIDGE_API BOOL BridgeFilterRender(BridgeFilter* filter, HWND progress) {
    return Of(filter)->Render(progress);
}

BRIDGE_API BridgeScene* BridgeFilterMax(BridgeFilter* filter) {
    return HandleOf<BridgeScene>(Of(filter)->Max());
}

BRIDGE_API int BridgeFilterLerpByFraction(BridgeFilter* filter, int a, int b, float amount) {
    // The type of the third argument alone picks the overload: 1.0f reaches this Lerp, the integer
    // 1 the one in BridgeFilterLerpBySteps. C functions cannot share a name, hence the two.
    return Of(filter)->Lerp(a, b, amount);
}

BRIDGE_API int BridgeFilterLerpBySteps(BridgeFilter* filter, int a, int b, int amount) {
    return Of(filter)->Lerp(a, b, amount);
}

BRIDGE_API DWORD BridgeFilterEvaluateConfigure(BridgeFilter* filter) {
    return Of(filter)->EvaluateConfigure();
}

BRIDGE_API BOOL BridgeFilterLoadConfigure(BridgeFilter* filter, void* block) {
    return Of(filter)->LoadConfigure(block);
}

BRIDGE_API BOOL BridgeFilterSaveConfigure(BridgeFilter* filter, void* block) {
    // No size travels with the block, so the caller must supply enough memory for what the filter
    // writes.
    return Of(filter)->SaveConfigure(block);
}

BRIDGE_API BOOL BridgeFilterCreatePreview(BridgeFilter* filter, HWND parent, BridgeBitmap** source,
                                          int frame, int width, int height, float aspect,
                                          BridgeBitmap** preview, DWORD flags) {
    // The caller's own pointer variables are passed on, seen as Bitmap pointers, so that a bitmap
    // the filter stores in one of them shows up at once as a handle on the calling side.
    // Converting through local copies would lose it unless they were copied back.
    return Of(filter)->CreatePreview(parent, reinterpret_cast<Bitmap**>(source), frame, width,
                                     height, aspect, reinterpret_cast<Bitmap**>(preview), flags);
}

BRIDGE_API DWORD BridgeFilterChannelsRequired(BridgeFilter* filter) {
    return Of(filter)->ChannelsRequired();
}

BRIDGE_API const char* BridgePickerDialogTitle(BridgePicker* picker) {
    return Of(picker)->DialogTitle();
}

BRIDGE_API const char* BridgePickerButtonText(BridgePicker* picker) {
    return Of(picker)->ButtonText();
}

BRIDGE_API BOOL BridgePickerSingleSelect(BridgePicker* picker) {
    return Of(picker)->SingleSelect();
}

BRIDGE_API BOOL BridgePickerUseFilter(BridgePicker* picker) {
    return Of(picker)->UseFilter();
}

BRIDGE_API BOOL BridgePickerFilter(BridgePicker* picker, BridgeNode* node) {
    // Made whatever UseFilter says; keeping to that answer is the caller's part, as it is with
    // UseProc before the procedure and DoCustomHilite before DoHilite.
    return Of(picker)->Filter(Of(node));
}

BRIDGE_API BOOL BridgePickerUseProc(BridgePicker* picker) {
    return Of(picker)->UseProc();
}

BRIDGE_API void BridgePickerProc(BridgePicker* picker, BridgeNode* const* nodes, int count) {
    INodeTab table;
    // Entry i of the table is nodes[i]. A count of 0 leaves the table empty, and the procedure is
    // still called.
    for (int i = 0; i < count; ++i) {
        table.Append(Of(nodes[i]));
    }
    // The table is a local one, so a callback may keep the node pointers but not the table. For a
    // picker from BridgePickerCreate the call ends in CallbackPicker::Proc, which turns the table
    // back into an array.
    Of(picker)->Proc(table);
}

BRIDGE_API BOOL BridgePickerDoCustomHilite(BridgePicker* picker) {
    return Of(picker)->DoCustomHilite();
}

BRIDGE_API BOOL BridgePickerDoHilite(BridgePicker* picker, BridgeNode* node) {
    return Of(picker)->DoHilite(Of(node));
}
