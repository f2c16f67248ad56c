/*
 * Drives the About dialog with scripted input and checks its result codes, placement, picture and
 * modal behaviour. Each test builds a DialogScript first, and ShowAbout then opens the dialog with
 * it and returns the dialog's code. Window handles are filled in by WaitFor while the script runs,
 * so the steps capture them by reference.
 */
#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

constexpr const char* ABOUT_CAPTION = "About Tarnel Generator";

using AboutDialogTest = FilterFixture;

enum class Ending { OkButton, EnterKey, EscapeKey, CloseBox };

struct EndingCase {
    const char* what;
    Ending ending;
    int code;
};

const EndingCase ENDINGS[] = {
    {"OK button", Ending::OkButton, 1},
    {"Enter", Ending::EnterKey, 1},
    {"Esc", Ending::EscapeKey, 0},
    {"close box", Ending::CloseBox, 0},
};

TEST_F(AboutDialogTest, OkAndEnterGiveOneEscAndCloseBoxZero) {
    Load(Block("Box01", 31, 0.1f, 0.2f, 0.3f));
    // Taken before any opening and compared after each one, since the About dialog must leave the
    // settings block alone however it is closed.
    const SettingsBlock before = Saved();
    for (const EndingCase& ending : ENDINGS) {
        SCOPED_TRACE(ending.what);
        HWND about = nullptr;
        DialogScript script;
        script.Then(WaitFor(ABOUT_CAPTION, about)).Do([&] {
            HWND ok = GetDlgItem(about, IDOK);
            switch (ending.ending) {
            case Ending::OkButton:
                Click(ok);
                break;
            case Ending::EnterKey:
                PressKey(ok, VK_RETURN);
                break;
            case Ending::EscapeKey:
                PressKey(ok, VK_ESCAPE);
                break;
            case Ending::CloseBox:
                ClickCloseBox(about);
                break;
            }
        });
        EXPECT_EQ(ShowAbout(script), ending.code);
        EXPECT_EQ(Saved().bytes, before.bytes);
    }
}

TEST_F(AboutDialogTest, OpensCentredOverTheHostWithTheLogoAtItsOwnSize) {
    HWND about = nullptr;
    DialogScript script;
    script.Then(WaitFor(ABOUT_CAPTION, about)).Do([&] {
        const POINT aboutCentre = WindowCentre(about);
        const POINT hostCentre = WindowCentre(host.Window());
        // One pixel of tolerance covers the rounding when an odd width or height is halved.
        EXPECT_NEAR(aboutCentre.x, hostCentre.x, 1);
        EXPECT_NEAR(aboutCentre.y, hostCentre.y, 1);
        EXPECT_EQ(GetParent(about), host.Window());
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        // The host window is disabled while the modal dialog is up; the last check of the test
        // makes sure it is enabled again.
        EXPECT_FALSE(IsWindowEnabled(host.Window()));

        // The picture is the seventh control; it sizes itself to the 130 x 32 logo.
        HWND picture = GetWindow(GetDlgItem(about, IDOK), GW_HWNDNEXT);
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        RECT shown;
        GetClientRect(picture, &shown);
        EXPECT_EQ(shown.right, 130);
        EXPECT_EQ(shown.bottom, 32);
        // The corner is in dialog units. MapDialogRect turns it into pixels for the dialog's own
        // font, so the expected place holds whatever the font's size.
        RECT corner = {51, 12, 0, 0};
        MapDialogRect(about, &corner);
        POINT at = {0, 0};
        MapWindowPoints(picture, about, &at, 1);
        EXPECT_EQ(at.x, corner.left);
        EXPECT_EQ(at.y, corner.top);
        Click(GetDlgItem(about, IDOK));
    });
    EXPECT_EQ(ShowAbout(script), 1);
    EXPECT_TRUE(IsWindowEnabled(host.Window()));
}

} // namespace
