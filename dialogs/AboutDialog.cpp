/*
 * Shows the about box as a modal dialog. ShowAbout blocks in DialogBoxParamA while AboutDialogProc
 * handles the messages, and returns what EndDialog was given: 1 for OK, 0 for Cancel.
 */
#include "dialogs/AboutDialog.h"

#include "CustomControls.h"
#include "filter/FilterIdentity.h"
#include "filter/MarkerFilter.h"
#include "product/ModuleInstance.h"

int MarkerFilter::ShowAbout(HWND parent) {
    // MAKEINTRESOURCEA carries a 16-bit id, so the record's 32-bit one is cut to its low word
    // first.
    const WORD templateId = static_cast<WORD>(FilterIdentity.aboutDialogId & 0xFFFF);
    return static_cast<int>(DialogBoxParamA(moduleInstance, MAKEINTRESOURCEA(templateId), parent,
                                            AboutDialogProc, reinterpret_cast<LPARAM>(this)));
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(dialog, GetParent(dialog));
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        // TRUE lets the system set the initial keyboard focus.
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            EndDialog(dialog, 1);
            break;
        case IDCANCEL:
            EndDialog(dialog, 0);
            break;
        default:
            break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}
