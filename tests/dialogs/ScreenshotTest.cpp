// Pictures of the three dialogs as a person sees them, saved into out/screenshots/. Each is
// checked for what must show in it, so that a blank or wrong picture fails.
#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "Screenshot.h"

namespace {

constexpr ULONGLONG SETTLE_MS = 400;

// A step that waits until the screen has had time to show what the window painted.
DialogScript::Step Settled(ULONGLONG& since) {
    return [&since] {
        if (since == 0) {
            since = GetTickCount64();
        }
        return GetTickCount64() - since >= SETTLE_MS;
    };
}

// Where a point of a window's client area lies in a screenshot of the window.
POINT InShot(HWND shotWindow, HWND window, POINT client) {
    RECT outer;
    GetWindowRect(shotWindow, &outer);
    MapWindowPoints(window, nullptr, &client, 1);
    return {client.x - outer.left, client.y - outer.top};
}

POINT MiddleInShot(HWND shotWindow, HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return InShot(shotWindow, window, {client.right / 2, client.bottom / 2});
}

// The caption bar shows its text: in the band above the client area, well inside the frame,
// there are pixels of the caption text's colour and more of the caption's own.
bool ShowsCaption(const Screenshot& shot, HWND window) {
    const POINT clientTop = InShot(window, window, {0, 0});
    const int band = GetSystemMetrics(SM_CYCAPTION) - 4;
    int text = 0;
    int bar = 0;
    for (int y = clientTop.y - band; y < clientTop.y - 2; ++y) {
        for (int x = clientTop.x + 2; x < shot.width / 2; ++x) {
            const COLORREF pixel = shot.At(x, y);
            text += pixel == GetSysColor(COLOR_CAPTIONTEXT);
            bar += pixel != GetSysColor(COLOR_CAPTIONTEXT) && pixel != GetSysColor(COLOR_3DFACE);
        }
    }
    return text > 20 && bar > text;
}

// One test, so that the three pictures are taken one after the other by one program, alone on
// its desktop.
using ScreenshotTest = FilterFixture;

TEST_F(ScreenshotTest, ControlDialogSelectByNameDialogAndAboutBox) {
    Load(Block("Box01", 20, 1.0f, 0.5f, 0.0f));
    HWND dialog = nullptr;
    ULONGLONG since = 0;
    DialogScript script;
    script.Then(WaitFor(CONTROL_CAPTION, dialog)).Then(Settled(since)).Do([&] {
        const Screenshot shot = TakeScreenshot(dialog);
        EXPECT_TRUE(SaveScreenshot(shot, "control-dialog.png"));
        HWND swatch = GetDlgItem(dialog, IDC_COLOR_SWATCH);
        const POINT middle = MiddleInShot(dialog, swatch);
        EXPECT_EQ(shot.At(middle.x, middle.y), RGB(255, 128, 0));
        EXPECT_TRUE(ShowsCaption(shot, dialog));
        Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(ShowControl(script), 0);

    HWND picker = nullptr;
    since = 0;
    DialogScript browse;
    browse.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Then(WaitFor(PICKER_CAPTION, picker))
        .Then([&] { return ClickListEntry(picker, "Box01"); })
        .Then(Settled(since))
        .Do([&] {
            const Screenshot shot = TakeScreenshot(picker);
            EXPECT_TRUE(SaveScreenshot(shot, "select-by-name.png"));
            EXPECT_TRUE(ShowsCaption(shot, picker));
            HWND list = GetDlgItem(picker, SELECT_LIST);
            RECT entry;
            SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&entry));
            const POINT chosen = InShot(picker, list, {entry.right - 3, entry.top + 1});
            EXPECT_EQ(shot.At(chosen.x, chosen.y), GetSysColor(COLOR_HIGHLIGHT));
            Click(GetDlgItem(picker, IDCANCEL));
        })
        .Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(browse), 0);

    HWND about = nullptr;
    since = 0;
    DialogScript aboutScript;
    aboutScript.Then(WaitFor("About Tarnel Generator", about)).Then(Settled(since)).Do([&] {
        const Screenshot shot = TakeScreenshot(about);
        EXPECT_TRUE(SaveScreenshot(shot, "about-box.png"));
        EXPECT_TRUE(ShowsCaption(shot, about));
        // The logo's plus, in its orange, crosses at pixel (15, 15) of the picture.
        HWND picture = GetWindow(GetDlgItem(about, IDOK), GW_HWNDNEXT);
        const POINT cross = InShot(about, picture, {15, 15});
        EXPECT_EQ(shot.At(cross.x, cross.y), RGB(255, 176, 32));
        Click(GetDlgItem(about, IDOK));
    });
    EXPECT_EQ(ShowAbout(aboutScript), 1);
}

} // namespace
