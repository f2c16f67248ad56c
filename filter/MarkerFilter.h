#pragma once

#include <windows.h>

#include "CustomControls.h"
#include "filter/MarkerFilterBase.h"
#include "filter/MarkerSettings.h"

class ObjectPicker;

// Marks one scene node on every frame with a plus of two runs of pixels.
//
// Where the members live:
//   filter/MarkerFilter.cpp          construction, the settings block, SetNodeName
//   filter/MarkerRender.cpp          Render
//   filter/ProjectNodeToScreen.cpp   ProjectNodeToScreen
//   dialogs/AboutDialog.cpp          ShowAbout
//   dialogs/ControlDialog.cpp        ShowControl
//   dialogs/ControlMessages.cpp      HandleControlMessage, BrowseForNode
//   dialogs/ControlFields.cpp        SetUpControls, ReadBackControls
class MarkerFilter final : public MarkerFilterBase {
public:
    MarkerFilter();
    ~MarkerFilter() override;

    int ShowAbout(HWND parent) override;
    BOOL ShowControl(HWND parent) override;
    BOOL Render(HWND progress) override;
    DWORD EvaluateConfigure() override;
    BOOL LoadConfigure(void* block) override;
    BOOL SaveConfigure(void* block) override;

    int ProjectNodeToScreen(const char* name, int& x, int& y);
    BOOL HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    int SetUpControls(HWND dialog);
    int ReadBackControls(HWND dialog);
    void SetNodeName(const char* text);

    MarkerSettings settings;

private:
    void BrowseForNode(HWND dialog);

    // Held only while the control dialog is open.
    ObjectPicker* picker = nullptr;
    ICustEdit* sizeEdit = nullptr;
    ISpinnerControl* sizeSpinner = nullptr;
    IColorSwatch* colorSwatch = nullptr;
    // While the host's select-by-name dialog runs, nested inside Browse, the host holds the
    // picker: the control dialog's buttons and close box wait, and a WM_DESTROY leaves the
    // picker for Browse to delete once the host has returned.
    bool hostHoldsPicker = false;
    bool destroyedWhileHostHoldsPicker = false;
};
