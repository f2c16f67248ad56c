/*
 * Exercises the size edit, its spinner and the colour swatch of the control dialog, and checks
 * what each way of closing leaves in the settings block. A test loads a block or uses the
 * fixture's default, queues its input in a DialogScript and lets ShowControl run it. What the
 * controls show is checked inside the script, and what was stored is checked after ShowControl
 * returns. The tables are walked with a new script and a newly loaded block for each row, so no
 * row depends on the one before.
 */
#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

using ControlDialogEditTest = FilterFixture;

struct TypedSize {
    const char* text;
    int size;
};

// The edit's text reaches the block through the size conversion, whose own table is in
// DialogRoutinesTest.cpp.
const TypedSize TYPED_SIZES[] = {
    {"12abc", 12},
    {"-3", -3},
    {"", 0},
};

// Typed text is not held to the spinner's limits: -3 is stored as it is, and empty text is stored
// as 0.
TEST_F(ControlDialogEditTest, OkStoresTheTypedSize) {
    for (const TypedSize& typed : TYPED_SIZES) {
        SCOPED_TRACE(typed.text);
        const SettingsBlock stored = Block("Box01", 20, 0.0f, 0.0f, 1.0f);
        Load(stored);
        HWND dialog = nullptr;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog))
            .Do([&] { TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), typed.text); })
            .Do([&] {
                EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), typed.text);
                Click(GetDlgItem(dialog, IDOK));
            });
        EXPECT_EQ(ShowControl(script), 1);
        SettingsBlock expected = stored;
        expected.SetSize(typed.size);
        // Comparing whole blocks also catches a change to the name or the colour, which typing a
        // size must not touch.
        EXPECT_EQ(Saved().bytes, expected.bytes);
    }
}

// One row: the starting size, the input, and what the edit shows and the block holds afterwards.
struct Stepping {
    int stored;
    const char* typed; // null: nothing typed before the steps
    const char* steps; // u: up, d: down
    const char* shown;
    int size;
};

// The spinner keeps the edit in step within 1 to 100, starting from what the edit shows.
const Stepping STEPPINGS[] = {
    {20, nullptr, "uuu", "23", 23},   {20, nullptr, "uuud", "22", 22}, {2, nullptr, "ddd", "1", 1},
    {99, nullptr, "uuu", "100", 100}, {20, "57", "u", "58", 58},       {20, "150", "d", "99", 99},
    {150, nullptr, "u", "100", 100},  {0, nullptr, "u", "2", 2},
};

TEST_F(ControlDialogEditTest, SpinnerStepsTheSizeWithinItsLimits) {
    for (const Stepping& stepping : STEPPINGS) {
        SCOPED_TRACE(std::to_string(stepping.stored) + " " + stepping.steps);
        Load(Block("", stepping.stored, 0.0f, 0.0f, 1.0f));
        HWND dialog = nullptr;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog));
        if (stepping.typed != nullptr) {
            // The step runs later, inside ShowControl. Capturing by reference works because dialog
            // and stepping both outlive that call.
            script.Do([&] { TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), stepping.typed); });
        }
        // One click is queued for each letter. A value outside the limits is brought inside before
        // the step counts: 150 typed and one step down shows 99, and 0 stored and one step up
        // shows 2.
        for (const char* step = stepping.steps; *step != '\0'; ++step) {
            const bool up = *step == 'u';
            // up is copied because it ends with this pass of the loop, before the script runs.
            // dialog is taken by reference because it is still null here.
            script.Do([&dialog, up] { ClickSpinner(GetDlgItem(dialog, IDC_SIZE_SPINNER), up); });
        }
        script.Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), stepping.shown);
            // The spinner's own value is checked as well as the edit's text, since the two have to
            // stay in step.
            EXPECT_EQ(BridgeSpinnerValue(GetDlgItem(dialog, IDC_SIZE_SPINNER)), stepping.size);
            Click(GetDlgItem(dialog, IDOK));
        });
        EXPECT_EQ(ShowControl(script), 1);
        EXPECT_EQ(Saved().Size(), stepping.size);
    }
}

TEST_F(ControlDialogEditTest, ArrowKeysInTheEditStepTheSpinner) {
    HWND dialog = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            HWND edit = GetDlgItem(dialog, IDC_SIZE_EDIT);
            Click(edit);
            PressKey(edit, VK_UP);
            PressKey(edit, VK_UP);
            PressKey(edit, VK_DOWN);
            PressKey(edit, VK_UP);
        })
        .Do([&] {
            // From the default size of 20 the four keys give 21, 22, 21 and 22.
            EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), "22");
            PressKey(GetDlgItem(dialog, IDC_SIZE_EDIT), VK_RETURN);
        });
    EXPECT_EQ(ShowControl(script), 1);
    EXPECT_EQ(Saved().Size(), 22);
}

TEST_F(ControlDialogEditTest, OkStoresTheColourChosenInTheSwatch) {
    HWND dialog = nullptr;
    HWND chooser = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog));
    ChooseSwatchColor(script, dialog, chooser, 255, 128, 0);
    script.Do([&] {
        // A COLORREF holds red in its low byte: 255, 128, 0 packs as 0x0080FF.
        EXPECT_EQ(BridgeSwatchColor(GetDlgItem(dialog, IDC_COLOR_SWATCH)), 0x0080FFu);
        Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(ShowControl(script), 1);
    const SettingsBlock saved = Saved();
    EXPECT_EQ(saved.Component(0), 1.0f);
    EXPECT_EQ(saved.Component(1), 128 / 255.0f);
    EXPECT_EQ(saved.Component(2), 0.0f);
    EXPECT_EQ(saved.Size(), 20);
    EXPECT_EQ(saved.Name(), "");
}

// All three settings are changed before Cancel, so one that is missing from the backup would show
// in the final comparison.
TEST_F(ControlDialogEditTest, CancelPutsBackSizeColourAndName) {
    const SettingsBlock stored = Block("Sphere01", 33, 0.25f, 0.5f, 0.75f);
    Load(stored);
    HWND dialog = nullptr;
    HWND picker = nullptr;
    HWND chooser = nullptr;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] {
        TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "64");
    });
    ChooseSwatchColor(script, dialog, chooser, 10, 20, 30);
    PickThroughBrowse(script, dialog, picker, "Box01");
    script.Do([&] {
        EXPECT_EQ(ItemText(dialog, IDC_NODE_NAME), "Box01");
        EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), "64");
        // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, with red lowest.
        EXPECT_EQ(BridgeSwatchColor(GetDlgItem(dialog, IDC_COLOR_SWATCH)), 0x1E140Au);
        Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(ShowControl(script), 0);
    EXPECT_EQ(Saved().bytes, stored.bytes);
}

// The About dialog's test has an enum of the same name; the unnamed namespaces keep the two apart.
enum class Ending { OkButton, EnterKey, CancelButton, EscapeKey, CloseBox };

struct EndingCase {
    const char* what;
    Ending ending;
    INT_PTR code;
};

// OK and Enter keep what the controls hold; Cancel, Esc and the close box put the block back.
const EndingCase ENDINGS[] = {
    {"OK button", Ending::OkButton, 1},         {"Enter", Ending::EnterKey, 1},
    {"Cancel button", Ending::CancelButton, 0}, {"Esc", Ending::EscapeKey, 0},
    {"close box", Ending::CloseBox, 0},
};

TEST_F(ControlDialogEditTest, EveryWayOfEndingGivesItsCodeAndBlock) {
    for (const EndingCase& ending : ENDINGS) {
        SCOPED_TRACE(ending.what);
        const SettingsBlock stored = Block("", 20, 0.0f, 0.0f, 1.0f);
        Load(stored);
        HWND dialog = nullptr;
        HWND picker = nullptr;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog));
        // The name and the size are both changed first, so that keeping the block and restoring it
        // give different results.
        PickThroughBrowse(script, dialog, picker, "Sphere01");
        script.Do([&] { TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "45"); }).Do([&] {
            HWND edit = GetDlgItem(dialog, IDC_SIZE_EDIT);
            switch (ending.ending) {
            case Ending::OkButton:
                Click(GetDlgItem(dialog, IDOK));
                break;
            case Ending::EnterKey:
                // Enter and Esc go to the edit, where the user would be typing, and must still end
                // the dialog.
                PressKey(edit, VK_RETURN);
                break;
            case Ending::CancelButton:
                Click(GetDlgItem(dialog, IDCANCEL));
                break;
            case Ending::EscapeKey:
                PressKey(edit, VK_ESCAPE);
                break;
            case Ending::CloseBox:
                ClickCloseBox(dialog);
                break;
            }
        });
        EXPECT_EQ(ShowControl(script), ending.code);
        // Starts from the loaded block, which is the right answer for code 0; the picked name and
        // typed size are added only for code 1.
        SettingsBlock expected = stored;
        if (ending.code == 1) {
            expected.SetName("Sphere01");
            expected.SetSize(45);
        }
        const SettingsBlock saved = Saved();
        EXPECT_EQ(saved.Name(), expected.Name());
        EXPECT_EQ(saved.Size(), expected.Size());
        // No control interface may stay open after the dialog has closed, whichever way it ended.
        EXPECT_EQ(BridgeOpenControlInterfaces(), 0);
    }
}

TEST_F(ControlDialogEditTest, EachOpeningTakesAFreshBackup) {
    HWND dialog = nullptr;
    DialogScript first;
    first.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "33"); })
        .Do([&] { Click(GetDlgItem(dialog, IDOK)); });
    EXPECT_EQ(ShowControl(first), 1);

    // dialog still holds the first dialog's handle until WaitFor finds the second one.
    DialogScript second;
    second.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] {
            EXPECT_EQ(ItemText(dialog, IDC_SIZE_EDIT), "33");
            TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "44");
        })
        .Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(second), 0);
    // Cancel goes back to 33, the size when the second dialog opened, and not to the 20 from
    // before the first.
    EXPECT_EQ(Saved().Size(), 33);
}

} // namespace
