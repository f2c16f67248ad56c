#pragma once

#include <windows.h>

#include <colordlg.h>

#include <string>
#include <vector>

#include "DialogScript.h"
#include "UserInput.h"
#include "dialogs/resource.h"
#include "hostlibs/SelectByNameIds.h"

constexpr const char* CONTROL_CAPTION = "Tarnel Control";
constexpr const char* PICKER_CAPTION = "Select Object";
constexpr const char* CHOOSER_CAPTION = "Select Color";

// A step that waits until the dialog with that caption is the one the user works in.
inline DialogScript::Step WaitFor(const char* caption, HWND& dialog) {
    return [caption, &dialog] {
        dialog = FindDialog(caption);
        return dialog != nullptr;
    };
}

inline std::string ItemText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

// Clicks the upper (step up) or lower (step down) half of a spinner.
inline void ClickSpinner(HWND spinner, bool up) {
    RECT client;
    GetClientRect(spinner, &client);
    ClickAt(spinner, {client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4});
}

// Clicks the list entry of the select-by-name dialog that reads name; false when none does.
inline bool ClickListEntry(HWND selectDialog, const char* name) {
    HWND list = GetDlgItem(selectDialog, IDC_SELECT_LIST);
    const LRESULT item = SendMessageA(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name));
    RECT entry;
    if (item < 0 ||
        SendMessageA(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&entry)) == LB_ERR) {
        return false;
    }
    ClickAt(list, {(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2});
    return true;
}

// The entries of the select-by-name dialog's list, in order.
inline std::vector<std::string> ListEntries(HWND selectDialog) {
    HWND list = GetDlgItem(selectDialog, IDC_SELECT_LIST);
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[512] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Steps that press Browse in the control dialog and wait for the host's select-by-name
// dialog that it opens.
inline void Browse(DialogScript& script, HWND& dialog, HWND& picker) {
    script.Do([&dialog] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Then(WaitFor(PICKER_CAPTION, picker));
}

// Steps that pick a node in the host's select-by-name dialog: Browse, the entry, the
// confirming button.
inline void PickThroughBrowse(DialogScript& script, HWND& dialog, HWND& picker, const char* name) {
    Browse(script, dialog, picker);
    script.Then([&picker, name] { return ClickListEntry(picker, name); })
        .Do([&picker] { Click(GetDlgItem(picker, IDOK)); })
        .Then(WaitFor(CONTROL_CAPTION, dialog));
}

// Steps that set the swatch's colour in the platform's chooser that a click on it opens.
inline void ChooseSwatchColor(DialogScript& script, HWND& dialog, HWND& chooser, int red, int green,
                              int blue) {
    script.Do([&dialog] { Click(GetDlgItem(dialog, IDC_COLOR_SWATCH)); })
        .Then(WaitFor(CHOOSER_CAPTION, chooser))
        .Do([&chooser, red, green, blue] {
            TypeInto(GetDlgItem(chooser, COLOR_RED), std::to_string(red));
            TypeInto(GetDlgItem(chooser, COLOR_GREEN), std::to_string(green));
            TypeInto(GetDlgItem(chooser, COLOR_BLUE), std::to_string(blue));
        })
        .Do([&chooser] { Click(GetDlgItem(chooser, IDOK)); })
        .Then(WaitFor(CONTROL_CAPTION, dialog));
}
