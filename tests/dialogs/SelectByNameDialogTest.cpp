/*
 * Runs the host's select-by-name dialog over three nodes and checks how a callback's answers shape
 * it: its texts, the entries listed, the selection and what is handed back. A test sets the
 * callback's fields and queues its steps in a DialogScript, and Run then opens the modal dialog
 * and blocks until it has closed. The steps act on the dialog meanwhile, so the callback's fields
 * have to be set before Run, and the results are read after it. Tests that run several cases share
 * one callback and reset the fields they compare between runs.
 */
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlDialogSteps.h"
#include "DialogScript.h"
#include "HostWindow.h"
#include "NamedNode.h"
#include "UserInput.h"
#include "standin/SceneImplementation.h"

namespace {

// A callback whose every answer the test sets, and that keeps what its procedure was given.
// The dialog hands it the nodes it was given; their names come through the host's INode.
class ScriptedCallback : public PickerImplementation {
public:
    const char* DialogTitle() override { return title; }
    const char* ButtonText() override { return button; }
    BOOL SingleSelect() override { return single; }
    BOOL UseFilter() override { return useFilter; }
    // Drops names by their first letter: of the three nodes Camera01 goes, while Box01 and
    // Sphere01 stay.
    BOOL Filter(BridgeNode* node) override { return BridgeNodeName(node)[0] != 'C'; }
    BOOL UseProc() override { return useProc; }
    // Adds to chosen without clearing it, so a test that runs the dialog more than once has to
    // empty it before it compares.
    void Proc(const std::vector<BridgeNode*>& nodes) override {
        ++procCalls;
        for (BridgeNode* node : nodes) {
            chosen.push_back(BridgeNodeName(node));
        }
    }
    BOOL DoCustomHilite() override { return customHilite; }
    // Comparing through std::string compares the text; two bare char pointers would compare
    // addresses.
    BOOL DoHilite(BridgeNode* node) override {
        return std::string(BridgeNodeName(node)) == "Sphere01";
    }

    const char* title = "Pick Things";
    const char* button = "Take";
    BOOL single = TRUE;
    BOOL useFilter = FALSE;
    BOOL useProc = TRUE;
    BOOL customHilite = FALSE;
    int procCalls = 0;
    std::vector<std::string> chosen;
};

using Names = std::vector<std::string>;

class SelectByNameDialogTest : public testing::Test {
protected:
    // The table holds handles of nodes that are members of the same fixture, so they stay valid
    // for as long as the table does.
    SelectByNameDialogTest() {
        for (NamedNode* node : {&box, &camera, &sphere}) {
            table.push_back(node->Handle());
        }
    }

    // Runs the dialog over the three nodes, owned by the host window; the script first waits
    // for the dialog under the caption it should have.
    BOOL Run(DialogScript& script) {
        // The call does not return until the dialog has closed, so the script has to end it. The
        // BOOL travels through the INT_PTR that Run passes back.
        const BOOL result = static_cast<BOOL>(script.Run([&] {
            return INT_PTR{BridgeSelectByNameDialog(
                host.Window(), table.data(), static_cast<int>(table.size()), callback.Handle())};
        }));
        // The result alone could look right although a step was never reached, so a script that
        // did not finish fails here with its reason.
        EXPECT_TRUE(script.Completed()) << script.Problem();
        return result;
    }

    NamedNode box{"Box01"};
    NamedNode camera{"Camera01"};
    NamedNode sphere{"Sphere01"};
    std::vector<BridgeNode*> table;
    ScriptedCallback callback;
    HostWindow host;
    HWND dialog = nullptr;
};

TEST_F(SelectByNameDialogTest, ListsTheNodesUnderTheCallbacksTitleAndButton) {
    DialogScript script;
    script.Then(WaitFor("Pick Things", dialog)).Do([&] {
        EXPECT_EQ(ItemText(dialog, IDOK), "Take");
        EXPECT_EQ(ListEntries(dialog), (Names{"Box01", "Camera01", "Sphere01"}));
        // A modal dialog disables its owner while it is open. The check after Run makes sure that
        // the owner was enabled again.
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), host.Window());
        EXPECT_FALSE(IsWindowEnabled(host.Window()));
        EXPECT_TRUE(ClickListEntry(dialog, "Camera01"));
    });
    script.Do([&] { Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(Run(script), TRUE);
    EXPECT_EQ(callback.chosen, Names{"Camera01"});
    EXPECT_TRUE(IsWindowEnabled(host.Window()));
}

TEST_F(SelectByNameDialogTest, EmptyTextsFromTheCallbackGiveTheHostsOwn) {
    // An empty text, as opposed to a null one, is what makes the dialog fall back to its own
    // caption and button text.
    callback.title = "";
    callback.button = "";
    DialogScript script;
    script.Then(WaitFor("Select by Name", dialog)).Do([&] {
        EXPECT_EQ(ItemText(dialog, IDOK), "Select");
        Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(Run(script), FALSE);
}

// One set of the callback's answers, with the entries that should be listed and the names handed
// over when Enter is pressed without any click.
struct Listing {
    const char* what;
    BOOL useFilter;
    BOOL customHilite;
    Names listed;
    Names chosenWithoutClicks;
};

// The node filter applies only when the callback asks for it; custom highlighting preselects.
const Listing LISTINGS[] = {
    {"no filter", FALSE, FALSE, {"Box01", "Camera01", "Sphere01"}, {}},
    {"filter", TRUE, FALSE, {"Box01", "Sphere01"}, {}},
    {"highlighting", FALSE, TRUE, {"Box01", "Camera01", "Sphere01"}, {"Sphere01"}},
};

TEST_F(SelectByNameDialogTest, FilterAndHighlightingAsTheCallbackAsks) {
    for (const Listing& listing : LISTINGS) {
        SCOPED_TRACE(listing.what);
        callback.useFilter = listing.useFilter;
        callback.customHilite = listing.customHilite;
        // Proc appends, so without this the highlighting case would also compare the names of
        // earlier runs.
        callback.chosen.clear();
        DialogScript script;
        script.Then(WaitFor("Pick Things", dialog)).Do([&] {
            EXPECT_EQ(ListEntries(dialog), listing.listed);
            // Enter in the list presses the default button. In the first two cases nothing is
            // selected, yet the dialog still returns TRUE and hands over no names.
            PressKey(GetDlgItem(dialog, IDC_SELECT_LIST), VK_RETURN);
        });
        EXPECT_EQ(Run(script), TRUE);
        EXPECT_EQ(callback.chosen, listing.chosenWithoutClicks);
    }
}

TEST_F(SelectByNameDialogTest, MultipleSelectionHandsOverEveryChosenNode) {
    callback.single = FALSE;
    DialogScript script;
    script.Then(WaitFor("Pick Things", dialog)).Do([&] {
        HWND list = GetDlgItem(dialog, IDC_SELECT_LIST);
        // The extended style is what lets a Ctrl click add to the selection, where a plain click
        // replaces it.
        EXPECT_NE(GetWindowLongA(list, GWL_STYLE) & LBS_EXTENDEDSEL, 0);
        EXPECT_TRUE(ClickListEntry(dialog, "Box01"));
        RECT entry;
        // Entry 2 is Sphere01, after Box01 and Camera01. The rectangle is in the list's client
        // coordinates, which the mouse messages expect as well.
        SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&entry));
        const LPARAM at = MAKELPARAM(entry.left + 5, (entry.top + entry.bottom) / 2);
        PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
        PostMessageA(list, WM_LBUTTONUP, MK_CONTROL, at);
    });
    // OK gets a later step because the Ctrl click is only posted, and need not have been handled
    // when its own step ends.
    script.Do([&] { Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(Run(script), TRUE);
    EXPECT_EQ(callback.chosen, (Names{"Box01", "Sphere01"}));
}

// How the dialog is closed, what it should then return, and how often Proc should have run.
// Confirming returns TRUE even if Proc is not wanted.
struct Ending {
    const char* what;
    BOOL useProc;
    bool confirm;
    BOOL result;
    int procCalls;
};

// The selection procedure runs only on the confirming button, and only when asked for.
const Ending ENDINGS[] = {
    {"confirm", TRUE, true, TRUE, 1},
    {"confirm without the procedure", FALSE, true, TRUE, 0},
    {"cancel", TRUE, false, FALSE, 0},
};

TEST_F(SelectByNameDialogTest, ConfirmingRunsTheProcedureAndCancelDoesNot) {
    for (const Ending& ending : ENDINGS) {
        SCOPED_TRACE(ending.what);
        callback.useProc = ending.useProc;
        // The count is checked for each case by itself, so the confirmed run must not carry over
        // into the cancelled one.
        callback.procCalls = 0;
        DialogScript script;
        script.Then(WaitFor("Pick Things", dialog))
            .Then([&] { return ClickListEntry(dialog, "Box01"); })
            .Do([&] { Click(GetDlgItem(dialog, ending.confirm ? IDOK : IDCANCEL)); });
        EXPECT_EQ(Run(script), ending.result);
        EXPECT_EQ(callback.procCalls, ending.procCalls);
    }
}

TEST(SelectByNameDialogArgumentsTest, NothingToAskGivesZeroWithoutADialog) {
    ScriptedCallback callback;
    // A null table with a count of 3 and a null callback are each refused before a window opens.
    // No script runs here, so a modal dialog would leave the test hanging.
    EXPECT_EQ(BridgeSelectByNameDialog(nullptr, nullptr, 3, callback.Handle()), FALSE);
    EXPECT_EQ(BridgeSelectByNameDialog(nullptr, nullptr, 0, nullptr), FALSE);
    EXPECT_EQ(callback.procCalls, 0);
}

} // namespace
