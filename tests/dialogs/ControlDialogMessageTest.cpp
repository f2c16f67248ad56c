/*
 * Calls the control dialog's procedure directly and checks its answer to single messages, both
 * while the dialog is open and after it has closed. The procedure's address is read from the live
 * dialog, so a script has to open one first. After each message the settings block is compared
 * with the one loaded, to show that an ignored message had no side effect.
 */
#include "ControlDialogSteps.h"
#include "CustomControls.h"
#include "FilterFixture.h"

namespace {

using ControlDialogMessageTest = FilterFixture;

// The dialog procedure of TRNL.FLT, as the dialog service calls it.
BOOL CallDialogProc(DLGPROC proc, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // CallWindowProcA is used because the value read from DWLP_DLGPROC may be a handle to the
    // procedure and not an address that can be called.
    return static_cast<BOOL>(
        CallWindowProcA(reinterpret_cast<WNDPROC>(proc), dialog, message, wParam, lParam));
}

// One message to send and the procedure's expected answer: TRUE when it handles the message, FALSE
// when it leaves it to the dialog manager.
struct Message {
    const char* what;
    UINT message;
    WPARAM wParam;
    BOOL answer;
};

// Neither ends the dialog nor changes the block nor the controls.
const Message QUIET_MESSAGES[] = {
    {"spinner change", SPINNER_CHANGED, MAKEWPARAM(IDC_SIZE_SPINNER, 0), TRUE},
    {"command 3", WM_COMMAND, 3, TRUE},
    {"command 0", WM_COMMAND, 0, TRUE},
    {"command of the label", WM_COMMAND, IDC_NODE_NAME, TRUE},
    {"edit change", WM_COMMAND, MAKEWPARAM(IDC_SIZE_EDIT, EN_CHANGE), TRUE},
    {"command of the spinner", WM_COMMAND, IDC_SIZE_SPINNER, TRUE},
    {"command of the swatch", WM_COMMAND, IDC_COLOR_SWATCH, TRUE},
    {"command 0xFFFF", WM_COMMAND, 0xFFFF, TRUE},
    {"WM_USER + 599", WM_USER + 599, 0, FALSE},
    {"WM_USER + 601", WM_USER + 601, 0, FALSE},
    {"WM_SETFONT", WM_SETFONT, 0, FALSE},
    {"WM_MOUSEMOVE", WM_MOUSEMOVE, 0, FALSE},
    {"WM_CLOSE", WM_CLOSE, 0, FALSE},
    {"WM_SIZE", WM_SIZE, 0, FALSE},
    {"WM_NULL", WM_NULL, 0, FALSE},
};

TEST_F(ControlDialogMessageTest, AnswersEveryMessageAsItsTableSays) {
    const SettingsBlock stored = Block("Box01", 42, 0.0f, 0.0f, 1.0f);
    Load(stored);
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] {
        const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
        for (const Message& message : QUIET_MESSAGES) {
            SCOPED_TRACE(message.what);
            EXPECT_EQ(CallDialogProc(proc, dialog, message.message, message.wParam, 0),
                      message.answer);
            EXPECT_EQ(Saved().bytes, stored.bytes);
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Box01");
            EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), "42");
        }
        // The dialog must still be open after the whole table, and no picker may have appeared.
        EXPECT_EQ(FindDialog(CONTROL_CAPTION), dialog);
        EXPECT_EQ(FindDialog(PICKER_CAPTION), nullptr);
        TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "43");
    });
    script.Do([&] {
        const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
        // A direct call with IDOK has to end the dialog just as a click does, storing the 43 typed
        // in the step before.
        EXPECT_EQ(CallDialogProc(proc, dialog, WM_COMMAND, IDOK, 0), TRUE);
    });
    EXPECT_EQ(ShowControl(script), 1);
    EXPECT_EQ(Saved().Size(), 43);
}

TEST_F(ControlDialogMessageTest, MessagesBeforeInitialisationReachNoFilter) {
    HWND dialog = nullptr;
    DLGPROC proc = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] {
        // Kept in a variable outside the script, because the dialog is gone by the time the
        // procedure is called below.
        proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
        Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(ShowControl(script), 1);
    ASSERT_NE(proc, nullptr);

    // The closed dialog's filter must not answer for a dialog that is not yet initialised.
    const SettingsBlock changed = Block("Sphere01", 77, 0.5f, 0.5f, 0.5f);
    // Loaded after the dialog has closed and different from what it held, so a late store or
    // restore by the closed dialog's filter would show.
    Load(changed);
    const Message early[] = {
        {"WM_SETFONT", WM_SETFONT, 0, FALSE}, {"Cancel", WM_COMMAND, IDCANCEL, FALSE},
        {"OK", WM_COMMAND, IDOK, FALSE},      {"spinner change", SPINNER_CHANGED, 0, FALSE},
        {"WM_DESTROY", WM_DESTROY, 0, FALSE},
    };
    for (const Message& message : early) {
        SCOPED_TRACE(message.what);
        // The host's window is passed as the dialog, one the procedure has not initialised. OK,
        // Cancel and the spinner change, answered with TRUE in an open dialog, must give FALSE
        // here.
        EXPECT_EQ(CallDialogProc(proc, host.Window(), message.message, message.wParam, 0),
                  message.answer);
        EXPECT_EQ(Saved().bytes, changed.bytes);
    }
}

} // namespace
