/*
 * Follows a node's name from the host's picker into the control dialog's label and on to the saved
 * settings block. Each test queues its steps in a DialogScript, and ShowControl runs them against
 * the open dialog and returns its code. Saved is read after the dialog has closed, to tell what
 * was stored from what was merely shown. The tests cover picking by button and by double-click,
 * leaving the picker, cancelling the control dialog and having no host interface.
 */
#include <vector>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

using ControlDialogBrowseTest = FilterFixture;

TEST_F(ControlDialogBrowseTest, PickingBox01ShowsItAtOnceAndOkKeepsIt) {
    HWND dialog = nullptr;
    HWND picker = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            // The default block has no name, and the label shows this text in its place.
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Undefined");
            Click(GetDlgItem(dialog, IDC_BROWSE));
        })
        .Then(WaitFor(PICKER_CAPTION, picker))
        .Do([&] {
            // The host's dialog as the picker asks for it: its title and button text, one node
            // at most, every node of the scene in the scene's order.
            EXPECT_EQ(ItemText(picker, IDOK), "Ok");
            const LONG style = GetWindowLongA(GetDlgItem(picker, IDC_SELECT_LIST), GWL_STYLE);
            // With neither style set the list box allows a single selection.
            EXPECT_EQ(style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL), 0);
            EXPECT_EQ(ListEntries(picker),
                      (std::vector<std::string>{"Box01", "Sphere01", "Camera01.Target"}));
            EXPECT_FALSE(IsWindowEnabled(dialog));
            EXPECT_TRUE(ClickListEntry(picker, "Box01"));
        })
        .Do([&] { Click(GetDlgItem(picker, IDOK)); })
        .Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Box01");
            Click(GetDlgItem(dialog, IDOK));
        });
    EXPECT_EQ(ShowControl(script), 1);
    const SettingsBlock saved = Saved();
    EXPECT_EQ(saved.Name(), "Box01");
    // With the name starting at byte 4, the five characters of Box01 fill bytes 4 to 8, so byte 9
    // has to be the terminating zero.
    EXPECT_EQ(saved.bytes[4 + 5], 0);
}

TEST_F(ControlDialogBrowseTest, DoubleClickingAnEntryPicksIt) {
    HWND dialog = nullptr;
    HWND picker = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Then(WaitFor(PICKER_CAPTION, picker))
        .Then([&] { return ClickListEntry(picker, "Sphere01"); })
        .Do([&] {
            HWND list = GetDlgItem(picker, IDC_SELECT_LIST);
            RECT entry;
            // Index 1 is Sphere01, the second entry in the scene's order. The rectangle comes back
            // in the list's client coordinates, which are also what a mouse message carries in its
            // lParam.
            SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
            PostMessageA(
                list, WM_LBUTTONDBLCLK, MK_LBUTTON,
                MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2));
        })
        .Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Sphere01");
            // Enter is pressed on the Browse button, not on OK, and must still end the dialog with
            // code 1 and keep the picked name.
            PressKey(GetDlgItem(dialog, IDC_BROWSE), VK_RETURN);
        });
    EXPECT_EQ(ShowControl(script), 1);
    EXPECT_EQ(Saved().Name(), "Sphere01");
}

TEST_F(ControlDialogBrowseTest, CancelInTheHostDialogLeavesNameAndLabel) {
    Load(Block("Sphere01", 20, 0.0f, 0.0f, 1.0f));
    HWND dialog = nullptr;
    HWND picker = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Then(WaitFor(PICKER_CAPTION, picker))
        .Then([&] { return ClickListEntry(picker, "Box01"); })
        .Do([&] { PressKey(GetDlgItem(picker, IDC_SELECT_LIST), VK_ESCAPE); })
        .Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Sphere01");
            Click(GetDlgItem(dialog, IDOK));
        });
    EXPECT_EQ(ShowControl(script), 1);
    EXPECT_EQ(Saved().Name(), "Sphere01");
}

TEST_F(ControlDialogBrowseTest, PickedNodeIsUndoneByCancel) {
    Load(Block("Camera01.Target", 20, 0.0f, 0.0f, 1.0f));
    HWND dialog = nullptr;
    HWND picker = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog));
    // Two picks in a row tell the two possible results of Cancel apart: it must bring back
    // Camera01.Target, the name at opening, and not Box01, the name before the last pick.
    PickThroughBrowse(script, dialog, picker, "Box01");
    PickThroughBrowse(script, dialog, picker, "Sphere01");
    script.Do([&] {
        EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Sphere01");
        Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(ShowControl(script), 0);
    EXPECT_EQ(Saved().Name(), "Camera01.Target");
}

TEST_F(ControlDialogBrowseTest, WithoutAHostInterfaceBrowseDoesNothing) {
    // The host interface has to be gone before Browse is clicked in the script below.
    RegisterHostInterface(nullptr);
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Do([&] {
            // Checked in the step after the click. Typing a size then shows that the dialog still
            // takes input.
            EXPECT_EQ(FindDialog(PICKER_CAPTION), nullptr);
            EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Undefined");
            TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "9");
        })
        .Do([&] { Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(ShowControl(script), 1);
    // The label's Undefined is display text only and must not be stored as a name.
    EXPECT_EQ(Saved().Name(), "");
    EXPECT_EQ(Saved().Size(), 9);
}

} // namespace
