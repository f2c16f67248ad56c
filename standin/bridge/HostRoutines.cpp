// The host's free routines and custom controls, called for mingw code.
#include "HostAssert.h"
#include "Scene.h"
#include "bridge/BridgeCasts.h"
#include "hostlibs/AssertionEnding.h"
#include "hostlibs/ControlState.h"

// The camera looks along negative z, so depth is -z. Under perspective with xc 320, yc 240 and kx
// and ky both 500, the camera point (1, 2, -10) has depth 10 and lands at (370, 140): y is
// subtracted, so up in the camera is up on the screen.
BRIDGE_API void BridgeMapCamToScreen(RenderInfo* info, const Point3* camera, Point2* screen) {
    *screen = info->MapCamToScreen(*camera);
}

BRIDGE_API void BridgePointTimesMatrix(const Point3* point, const Matrix3* matrix, Point3* result) {
    *result = *point * *matrix;
}

BRIDGE_API void BridgeSetAssertionEnding(AssertionEnding ending) {
    // The enumeration is narrowed to one flag: Returns gives true, EndsProcess false.
    SetAssertionReturns(ending == AssertionEnding::Returns);
}

BRIDGE_API void BridgeAssert(int line, const char* file) {
    assert1(line, file);
}

BRIDGE_API int BridgeAssertionReports(void) {
    return AssertionReports();
}

BRIDGE_API BridgeNode* BridgeNodeTableEntry(BridgeNode* const* nodes, int count, int index) {
    INodeTab table;
    // The table is built anew for each call and lives only until the return.
    for (int i = 0; i < count; ++i) {
        table.Append(Of(nodes[i]));
    }
    // The index goes in untested on purpose: a range test here would keep the table's own check
    // from being exercised. The handle outlives the table because it is the node's address, not
    // that of the table's slot.
    return HandleOf<BridgeNode>(table[index]);
}

BRIDGE_API void BridgeInitCustomControls(HINSTANCE module) {
    InitCustomControls(module);
}

BRIDGE_API BOOL BridgeCenterWindow(HWND window, HWND parent) {
    return CenterWindow(window, parent);
}

BRIDGE_API BridgeCustEdit* BridgeGetICustEdit(HWND window) {
    return HandleOf<BridgeCustEdit>(GetICustEdit(window));
}

// Ends the use of a handle from BridgeGetICustEdit; each handle obtained there needs its own
// release and is not to be used afterwards.
BRIDGE_API void BridgeReleaseICustEdit(BridgeCustEdit* edit) {
    ReleaseICustEdit(Of(edit));
}

BRIDGE_API void BridgeCustEditGetText(BridgeCustEdit* edit, char* text, int length) {
    Of(edit)->GetText(text, length);
}

// Takes a number, while BridgeCustEditGetText gives characters, so a caller that reads the value
// back has to parse it.
BRIDGE_API void BridgeCustEditSetText(BridgeCustEdit* edit, int value) {
    Of(edit)->SetText(value);
}

BRIDGE_API BridgeSpinner* BridgeGetISpinner(HWND window) {
    return HandleOf<BridgeSpinner>(GetISpinner(window));
}

BRIDGE_API void BridgeReleaseISpinner(BridgeSpinner* spinner) {
    ReleaseISpinner(Of(spinner));
}

BRIDGE_API void BridgeSpinnerSetValue(BridgeSpinner* spinner, int value, int notify) {
    Of(spinner)->SetValue(value, notify);
}

BRIDGE_API void BridgeSpinnerSetLimits(BridgeSpinner* spinner, int low, int high,
                                       int limitCurrent) {
    Of(spinner)->SetLimits(low, high, limitCurrent);
}

// The edit is named by its window, not by a BridgeCustEdit, so linking needs no edit interface to
// be open.
BRIDGE_API void BridgeSpinnerLinkToEdit(BridgeSpinner* spinner, HWND edit, int editType) {
    Of(spinner)->LinkToEdit(edit, editType);
}

BRIDGE_API BridgeSwatch* BridgeGetIColorSwatch(HWND window, COLORREF color, const char* title) {
    return HandleOf<BridgeSwatch>(GetIColorSwatch(window, color, title));
}

BRIDGE_API void BridgeReleaseIColorSwatch(BridgeSwatch* swatch) {
    ReleaseIColorSwatch(Of(swatch));
}

BRIDGE_API COLORREF BridgeSwatchGetColor(BridgeSwatch* swatch) {
    return Of(swatch)->GetColor();
}

// Asks by window, with no BridgeGetISpinner before it and nothing to release after it;
// BridgeSwatchColor does the same for swatches.
BRIDGE_API int BridgeSpinnerValue(HWND spinner) {
    return SpinnerValue(spinner);
}

BRIDGE_API COLORREF BridgeSwatchColor(HWND swatch) {
    return SwatchColor(swatch);
}

BRIDGE_API int BridgeOpenControlInterfaces(void) {
    return OpenControlInterfaces();
}

BRIDGE_API int BridgeCustomControlPreparations(void) {
    return CustomControlPreparations();
}
