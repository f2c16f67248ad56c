/*
 * Wraps the bridge's raw handles in small C++ classes through which the host program calls a
 * plug-in's objects. A descriptor leads to a filter: Create on a PluginDescriptor hands back a
 * PluginFilter in a unique_ptr, and that filter then takes its bitmaps and renders. The picker
 * stands apart and travels the other way, lent to the host for a dialog. Only the filter wrapper
 * owns its handle; the other two are bare pointers that copy freely. The inline methods forward
 * straight to bridge functions and keep no state besides the handle.
 */
#pragma once

#include <memory>
#include <vector>

#include "ClassDescriptor.h"
#include "bridge/HostBridge.h"

class HostBitmap;
class NodeImplementation;
class InterfaceImplementation;

// Declared ahead because Create names it before its definition; a unique_ptr needs the complete
// type only where it may delete the object.
class PluginFilter;

// A plug-in's class descriptor, as the host holds it: not owned, valid while its module is
// loaded.
class PluginDescriptor {
public:
    // Gives the empty descriptor, the one PluginCatalog's lookups return when no class matches.
    PluginDescriptor() = default;
    explicit PluginDescriptor(BridgeDescriptor* descriptor) : descriptor(descriptor) {}

    // Test this before calling a method on a descriptor that may be empty: the inline ones pass
    // the pointer on unchecked.
    explicit operator bool() const { return descriptor != nullptr; }
    BridgeDescriptor* Handle() const { return descriptor; }

    int IsPublic() const { return BridgeDescriptorIsPublic(descriptor); }
    // Null when the descriptor made no filter.
    std::unique_ptr<PluginFilter> Create(BOOL loading = FALSE) const;
    int BeginCreate(InterfaceImplementation* host) const;
    int EndCreate(InterfaceImplementation* host) const;
    const char* ClassName() const { return BridgeDescriptorClassName(descriptor); }
    DWORD SuperClass() const { return BridgeDescriptorSuperClass(descriptor); }
    // The identifier crosses the bridge as two plain DWORDs and is put together here; the words
    // start at zero, so they are never read uninitialised.
    ClassId ClassID() const {
        DWORD words[2] = {};
        BridgeDescriptorClassID(descriptor, words);
        return ClassId(words[0], words[1]);
    }
    const char* Category() const { return BridgeDescriptorCategory(descriptor); }
    BOOL OkToCreate(InterfaceImplementation* host) const;
    BOOL HasClassParams() const { return BridgeDescriptorHasClassParams(descriptor); }
    void EditClassParams(HWND parent) const { BridgeDescriptorEditClassParams(descriptor, parent); }
    void ResetClassParams(BOOL fileReset) const {
        BridgeDescriptorResetClassParams(descriptor, fileReset);
    }
    int NumActionTables() const { return BridgeDescriptorNumActionTables(descriptor); }
    void* GetActionTable(int index) const {
        return BridgeDescriptorGetActionTable(descriptor, index);
    }
    int Execute(int command) const { return BridgeDescriptorExecute(descriptor, command); }

private:
    // Copies share this pointer, and none of them keeps the module loaded.
    BridgeDescriptor* descriptor = nullptr;
};

// A filter that a plug-in's descriptor made, owned by the host: it goes through the filter's
// virtual destructor, in the plug-in.
class PluginFilter {
public:
    // Takes ownership, so a handle may be given to one PluginFilter only; a second would delete it
    // again.
    explicit PluginFilter(BridgeFilter* filter) : filter(filter) {}
    // Runs code in the plug-in, so the filter must be destroyed before its module is unloaded.
    ~PluginFilter() { BridgeFilterDelete(filter); }
    PluginFilter(const PluginFilter&) = delete;
    PluginFilter& operator=(const PluginFilter&) = delete;

    BridgeFilter* Handle() const { return filter; }

    const char* Description() { return BridgeFilterDescription(filter); }
    const char* AuthorName() { return BridgeFilterAuthorName(filter); }
    const char* LegalNotice() { return BridgeFilterLegalNotice(filter); }
    DWORD Version() { return BridgeFilterVersion(filter); }
    DWORD Capability() { return BridgeFilterCapability(filter); }
    int ShowAbout(HWND parent) { return BridgeFilterShowAbout(filter, parent); }
    BOOL ShowControl(HWND parent) { return BridgeFilterShowControl(filter, parent); }
    // Null hands over no bitmap.
    void SetSource(HostBitmap* map);
    void SetForeground(HostBitmap* map);
    void SetMask(HostBitmap* map);
    void SetFilterInfo(void* info) { BridgeFilterSetFilterInfo(filter, info); }
    BOOL Render(HWND progress = nullptr) { return BridgeFilterRender(filter, progress); }
    BridgeScene* Max() { return BridgeFilterMax(filter); }
    // The type of amount picks the overload: Lerp(0, 10, 0.5f) goes by fraction, Lerp(0, 10, 5) by
    // steps. A plain 0.5 is a double, which converts equally well to either, and does not compile.
    int Lerp(int a, int b, float amount) {
        return BridgeFilterLerpByFraction(filter, a, b, amount);
    }
    int Lerp(int a, int b, int amount) { return BridgeFilterLerpBySteps(filter, a, b, amount); }
    DWORD EvaluateConfigure() { return BridgeFilterEvaluateConfigure(filter); }
    BOOL LoadConfigure(void* block) { return BridgeFilterLoadConfigure(filter, block); }
    BOOL SaveConfigure(void* block) { return BridgeFilterSaveConfigure(filter, block); }
    BOOL CreatePreview(HWND parent, BridgeBitmap** source, int frame, int width, int height,
                       float aspect, BridgeBitmap** preview, DWORD flags) {
        return BridgeFilterCreatePreview(filter, parent, source, frame, width, height, aspect,
                                         preview, flags);
    }
    DWORD ChannelsRequired() { return BridgeFilterChannelsRequired(filter); }

private:
    BridgeFilter* const filter;
};

// The select-by-name callback a plug-in handed to the host's select-by-name dialog: valid for
// that call only.
class PluginPicker {
public:
    // Borrows the handle: there is no destructor to release it, which lets SelectByNameDialog take
    // a picker by value.
    explicit PluginPicker(BridgePicker* picker) : picker(picker) {}

    BridgePicker* Handle() const { return picker; }

    const char* DialogTitle() const { return BridgePickerDialogTitle(picker); }
    const char* ButtonText() const { return BridgePickerButtonText(picker); }
    BOOL SingleSelect() const { return BridgePickerSingleSelect(picker); }
    BOOL UseFilter() const { return BridgePickerUseFilter(picker); }
    BOOL Filter(NodeImplementation* node) const;
    BOOL UseProc() const { return BridgePickerUseProc(picker); }
    // The selection procedure, handed a node table of these nodes.
    void Proc(const std::vector<NodeImplementation*>& nodes) const;
    BOOL DoCustomHilite() const { return BridgePickerDoCustomHilite(picker); }
    BOOL DoHilite(NodeImplementation* node) const;

private:
    BridgePicker* picker;
};
