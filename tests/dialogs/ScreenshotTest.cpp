// Pictures of the three dialogs as a person sees them, saved into the build's screenshots/. Each is
// checked for what must show in it, so that a blank or wrong picture fails.
#include <functional>
#include <string>

#include "ControlDialogSteps.h"
#include "FilterFixture.h"
#include "Screenshot.h"

namespace {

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

// The colour a picture shows at a point of a window's client area.
COLORREF ShownAt(const Screenshot& shot, HWND shotWindow, HWND window, POINT client) {
    const POINT at = InShot(shotWindow, window, client);
    return shot.At(at.x, at.y);
}

// A step that takes pictures of the window until one shows it painted, caption and a telling
// pixel of its client area: on a busy machine the screen can lag well behind what was drawn.
DialogScript::Step PictureShown(HWND& window, Screenshot& shot,
                                std::function<bool(const Screenshot&)> painted) {
    return [&window, &shot, painted] {
        shot = TakeScreenshot(window);
        return ShowsCaption(shot, window) && painted(shot);
    };
}

// A picture step that never completed leaves the last picture it took beside the others, to
// be looked at.
void KeepUnfinished(const DialogScript& script, const Screenshot& shot, const std::string& name) {
    if (!script.Completed()) {
        EXPECT_TRUE(SaveScreenshot(shot, "unfinished-" + name));
    }
}

// One test, so that the three pictures are taken one after the other by one program, alone on
// its desktop and on its X display (the suite gives it one of its own: another program's
// desktop over it would read black).
using ScreenshotTest = FilterFixture;

TEST_F(ScreenshotTest, ControlDialogSelectByNameDialogAndAboutBox) {
    Load(Block("Box01", 20, 1.0f, 0.5f, 0.0f));
    HWND dialog = nullptr;
    Screenshot shot;
    DialogScript script;
    const auto swatchColour = [&](const Screenshot& picture) {
        const POINT middle = MiddleInShot(dialog, GetDlgItem(dialog, IDC_COLOR_SWATCH));
        return picture.At(middle.x, middle.y);
    };
    script.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Then(PictureShown(
            dialog, shot, [&](const Screenshot& p) { return swatchColour(p) == RGB(255, 128, 0); }))
        .Do([&] {
            EXPECT_TRUE(SaveScreenshot(shot, "control-dialog.png"));
            EXPECT_EQ(swatchColour(shot), RGB(255, 128, 0));
            EXPECT_TRUE(ShowsCaption(shot, dialog));
            Click(GetDlgItem(dialog, IDCANCEL));
        });
    EXPECT_EQ(ShowControl(script), 0);
    KeepUnfinished(script, shot, "control-dialog.png");

    HWND picker = nullptr;
    const auto chosenColour = [&](const Screenshot& picture) {
        HWND list = GetDlgItem(picker, IDC_SELECT_LIST);
        RECT entry;
        SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&entry));
        return ShownAt(picture, picker, list, {entry.right - 3, entry.top + 1});
    };
    DialogScript browse;
    browse.Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDC_BROWSE)); })
        .Then(WaitFor(PICKER_CAPTION, picker))
        .Then([&] { return ClickListEntry(picker, "Box01"); })
        .Then(PictureShown(
            picker, shot,
            [&](const Screenshot& p) { return chosenColour(p) == GetSysColor(COLOR_HIGHLIGHT); }))
        .Do([&] {
            EXPECT_TRUE(SaveScreenshot(shot, "select-by-name.png"));
            EXPECT_TRUE(ShowsCaption(shot, picker));
            EXPECT_EQ(chosenColour(shot), GetSysColor(COLOR_HIGHLIGHT));
            Click(GetDlgItem(picker, IDCANCEL));
        })
        .Then(WaitFor(CONTROL_CAPTION, dialog))
        .Do([&] { Click(GetDlgItem(dialog, IDCANCEL)); });
    EXPECT_EQ(ShowControl(browse), 0);
    KeepUnfinished(browse, shot, "select-by-name.png");

    HWND about = nullptr;
    // The logo's plus, in its orange, crosses at pixel (15, 15) of the picture.
    const auto logoCross = [&](const Screenshot& picture) {
        HWND logo = GetWindow(GetDlgItem(about, IDOK), GW_HWNDNEXT);
        return ShownAt(picture, about, logo, {15, 15});
    };
    DialogScript aboutScript;
    aboutScript.Then(WaitFor("About Tarnel Generator", about))
        .Then(PictureShown(about, shot,
                           [&](const Screenshot& p) { return logoCross(p) == RGB(255, 176, 32); }))
        .Do([&] {
            EXPECT_TRUE(SaveScreenshot(shot, "about-box.png"));
            EXPECT_TRUE(ShowsCaption(shot, about));
            EXPECT_EQ(logoCross(shot), RGB(255, 176, 32));
            Click(GetDlgItem(about, IDOK));
        });
    EXPECT_EQ(ShowAbout(aboutScript), 1);
    KeepUnfinished(aboutScript, shot, "about-box.png");
}

} // namespace
