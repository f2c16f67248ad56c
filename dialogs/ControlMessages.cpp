/*
 * Handles the control dialog's messages from opening to teardown. Browse writes the chosen node's
 * name into the settings at once, through the picker, while size and colour stay in the controls
 * until OK reads them back; Cancel restores the whole block from the backup. WM_DESTROY and
 * BrowseForNode share the picker through two flags, so that on closing whichever finishes last
 * deletes it.
 */
#include <new>

#include "dialogs/ControlDialog.h"
#include "dialogs/ObjectPicker.h"
#include "dialogs/resource.h"
#include "CustomControls.h"
#include "Scene.h"

BOOL MarkerFilter::HandleControlMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(dialog, GetParent(dialog));
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        settingsBackup = settings;
        SetDlgItemTextA(dialog, IDC_NODE_NAME,
                        settings.nodeName[0] != '\0' ? settings.nodeName : "Undefined");
        SetUpControls(dialog);
        return TRUE;
    case WM_COMMAND:
        // The host's select-by-name dialog runs nested inside Browse and may leave this dialog
        // enabled: ending here, or browsing again, would pull the block or the picker from
        // under it.
        if (hostHoldsPicker) {
            return TRUE;
        }
        switch (LOWORD(wParam)) {
        case IDOK:
            ReadBackControls(dialog);
            EndDialog(dialog, 1);
            break;
        case IDCANCEL:
            settings = settingsBackup;
            EndDialog(dialog, 0);
            break;
        case IDC_BROWSE:
            BrowseForNode(dialog);
            break;
        default:
            break;
        }
        return TRUE;
    // Nothing to store yet: the spinner is linked to the edit field, which OK reads.
    case SPINNER_CHANGED:
        return TRUE;
    case WM_DESTROY:
        if (hostHoldsPicker) {
            destroyedWhileHostHoldsPicker = true;
        } else {
            delete picker;
            picker = nullptr;
        }
        if (sizeEdit != nullptr) {
            ReleaseICustEdit(sizeEdit);
        }
        if (sizeSpinner != nullptr) {
            ReleaseISpinner(sizeSpinner);
        }
        if (colorSwatch != nullptr) {
            ReleaseIColorSwatch(colorSwatch);
        }
        // Nulled so that a later ReadBackControls or WM_DESTROY finds no released control.
        sizeEdit = nullptr;
        sizeSpinner = nullptr;
        colorSwatch = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

void MarkerFilter::BrowseForNode(HWND dialog) {
    delete picker;
    picker = new (std::nothrow) ObjectPicker(this);
    if (picker == nullptr) {
        return;
    }
    Interface* host = Max();
    if (host == nullptr) {
        return;
    }
    // Set before the call, since the nested dialog's message loop can deliver this dialog's
    // messages before SelectByNameDialog returns.
    hostHoldsPicker = true;
    const BOOL picked = host->SelectByNameDialog(picker);
    hostHoldsPicker = false;
    // The dialog window is gone by now, so its name field is not touched.
    if (destroyedWhileHostHoldsPicker) {
        destroyedWhileHostHoldsPicker = false;
        delete picker;
        picker = nullptr;
        return;
    }
    if (picked != 0 && settings.nodeName[0] != '\0') {
        SetDlgItemTextA(dialog, IDC_NODE_NAME, settings.nodeName);
    }
}
