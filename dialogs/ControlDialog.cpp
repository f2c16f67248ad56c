#include "dialogs/ControlDialog.h"

#include "filter/FilterIdentity.h"
#include "product/ModuleInstance.h"

MarkerFilter* dialogFilter = nullptr;
MarkerSettings settingsBackup;

BOOL MarkerFilter::ShowControl(HWND parent) {
    // One backup serves the module: a second dialog would take it and the open one's
    // controls over, and the open one could then neither cancel nor close.
    if (dialogFilter != nullptr) {
        return FALSE;
    }
    const WORD templateId = static_cast<WORD>(FilterIdentity.controlDialogId & 0xFFFF);
    return static_cast<BOOL>(DialogBoxParamA(moduleInstance, MAKEINTRESOURCEA(templateId), parent,
                                             ControlDialogProc, reinterpret_cast<LPARAM>(this)));
}

INT_PTR CALLBACK ControlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        dialogFilter = reinterpret_cast<MarkerFilter*>(lParam);
    }
    // Until this dialog's WM_INITDIALOG (WM_SETFONT comes first) there is no filter to ask;
    // clearing it on WM_DESTROY keeps a closed dialog's filter from answering for the next.
    MarkerFilter* filter = dialogFilter;
    if (filter == nullptr) {
        return FALSE;
    }
    const BOOL answer = filter->HandleControlMessage(dialog, message, wParam, lParam);
    if (message == WM_DESTROY) {
        dialogFilter = nullptr;
    }
    return answer;
}
