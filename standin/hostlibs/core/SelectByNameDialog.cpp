/*
 * Runs a modal dialog that lists scene nodes by name and reports the chosen ones to a callback.
 * RunSelectByNameDialog packs its arguments into a Selection and passes its address to
 * SelectByNameProc, which builds the list box, fills it and centres the dialog at WM_INITDIALOG.
 * Each list item carries its node pointer as item data, and HandOver collects those pointers when
 * the user confirms. The dialog's result, 1, 0 or -1, becomes the function's return value.
 */
#include "hostlibs/SelectByNameDialog.h"

#include "ControlClasses.h"
#include "CustomControls.h"
#include "hostlibs/SelectByNameIds.h"

namespace {

// Lives on the stack of RunSelectByNameDialog and borrows the caller's array and callback; this
// holds because the dialog is modal.
struct Selection {
    INode* const* nodes;
    int count;
    SelectByNameCallback* callback;
};

// Where the list goes, in dialog units.
constexpr RECT LIST_AREA = {7, 17, 163, 152};

const char* TextOr(const char* text, const char* fallback) {
    return text != nullptr && text[0] != '\0' ? text : fallback;
}

HWND MakeList(HWND dialog, bool single) {
    RECT area = LIST_AREA;
    // Turns dialog units into pixels for the dialog's font: with base units of 8 by 16, the area
    // becomes 14, 34, 326, 304, a list 312 wide and 270 high.
    MapDialogRect(dialog, &area);
    // LBS_NOTIFY is what makes the list report double-clicks; LBS_SORT is left out, so the nodes
    // keep the order given.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | (single ? 0 : LBS_EXTENDEDSEL);
    HWND list =
        CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", style, area.left, area.top,
                        area.right - area.left, area.bottom - area.top, dialog,
                        reinterpret_cast<HMENU>(IDC_SELECT_LIST), ControlsModule(), nullptr);
    if (list != nullptr) {
        // A control created by hand starts with the system font, not the dialog's.
        SendMessageA(list, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
        // Just after the label in the tab order, before the buttons.
        SetWindowPos(list, GetDlgItem(dialog, IDC_SELECT_LABEL), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return list;
}

void FillList(HWND list, const Selection& selection) {
    SelectByNameCallback* callback = selection.callback;
    const bool single = callback->SingleSelect() != FALSE;
    const bool filtered = callback->UseFilter() != FALSE;
    const bool hilite = callback->DoCustomHilite() != FALSE;
    for (int i = 0; i < selection.count; ++i) {
        INode* node = selection.nodes[i];
        if (node == nullptr || (filtered && !callback->Filter(node))) {
            continue;
        }
        const LRESULT item = SendMessageA(list, LB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(TextOr(node->GetName(), "")));
        // LB_ERR and LB_ERRSPACE are negative; such a node is left out of the list.
        if (item < 0) {
            continue;
        }
        // Skipped nodes make list positions differ from array positions: of A, null, B, the last
        // has item 1 but index 2. The pointer kept here spares HandOver any mapping.
        SendMessageA(list, LB_SETITEMDATA, item, reinterpret_cast<LPARAM>(node));
        if (hilite && callback->DoHilite(node)) {
            if (single) {
                // A single-selection list holds one choice, so the last highlighted node wins.
                SendMessageA(list, LB_SETCURSEL, item, 0);
            } else {
                SendMessageA(list, LB_SETSEL, TRUE, item);
            }
        }
    }
}

void HandOver(HWND dialog, const Selection& selection) {
    HWND list = GetDlgItem(dialog, IDC_SELECT_LIST);
    INodeTab chosen;
    const LRESULT items = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < items; ++item) {
        // LB_GETSEL answers for single and extended selection alike, and its error value is
        // negative.
        if (SendMessageA(list, LB_GETSEL, item, 0) > 0) {
            chosen.Append(reinterpret_cast<INode*>(SendMessageA(list, LB_GETITEMDATA, item, 0)));
        }
    }
    // The callback is called even when nothing is chosen, with an empty table.
    if (selection.callback->UseProc()) {
        selection.callback->Proc(chosen);
    }
}

INT_PTR CALLBACK SelectByNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const auto* selection = reinterpret_cast<const Selection*>(lParam);
        SelectByNameCallback* callback = selection->callback;
        SetWindowTextA(dialog, TextOr(callback->DialogTitle(), "Select by Name"));
        SetDlgItemTextA(dialog, IDOK, TextOr(callback->ButtonText(), "Select"));
        HWND list = MakeList(dialog, callback->SingleSelect() != FALSE);
        if (list == nullptr) {
            // Gives -1, which RunSelectByNameDialog reports as FALSE, like Cancel.
            EndDialog(dialog, -1);
            return TRUE;
        }
        FillList(list, *selection);
        CenterWindow(dialog, GetWindow(dialog, GW_OWNER));
        SetFocus(list);
        // FALSE tells the dialog manager to keep the focus set on the list.
        return FALSE;
    }
    case WM_COMMAND: {
        const auto* selection =
            reinterpret_cast<const Selection*>(GetWindowLongPtrA(dialog, DWLP_USER));
        const WORD id = LOWORD(wParam);
        // A double-click on an item counts as the confirming button.
        const bool picked = id == IDOK || (id == IDC_SELECT_LIST && HIWORD(wParam) == LBN_DBLCLK);
        if (picked && selection != nullptr) {
            HandOver(dialog, *selection);
            EndDialog(dialog, 1);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

BOOL RunSelectByNameDialog(HWND owner, INode* const* nodes, int count,
                           SelectByNameCallback* callback) {
    // A null array is accepted when count is zero or less; the list is then empty.
    if (callback == nullptr || (nodes == nullptr && count > 0)) {
        return FALSE;
    }
    // Without an owner of its own it belongs to the window the user works in, so that it is
    // modal over that window (a plug-in's dialog, typically).
    if (owner == nullptr) {
        owner = GetActiveWindow();
    }
    Selection selection = {nodes, count < 0 ? 0 : count, callback};
    const INT_PTR result = DialogBoxParamA(ControlsModule(), SELECT_BY_NAME_DIALOG, owner,
                                           SelectByNameProc, reinterpret_cast<LPARAM>(&selection));
    return result == 1 ? TRUE : FALSE;
}
