#include "ControlDialogSteps.h"
#include "FilterFixture.h"

namespace {

// The control of the template that the host cannot give an interface for: when the dialog is
// initialised, it has been put back as a plain static text of the same id and place.
int missingControl = 0;

LRESULT CALLBACK ReplaceControlOnInit(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG &&
        WindowText(call->hwnd) == CONTROL_CAPTION) {
        HWND control = GetDlgItem(call->hwnd, missingControl);
        RECT place;
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, call->hwnd, reinterpret_cast<POINT*>(&place), 2);
        DestroyWindow(control);
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, call->hwnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(missingControl)),
                        GetModuleHandleA(nullptr), nullptr);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Missing {
    const char* what;
    int control;
    int size;  // after typing 61 and OK
    float red; // after choosing red 255 and OK
};

// OK keeps the block's size or colour for the control that could not be read.
const Missing MISSING[] = {
    {"edit", IDC_SIZE_EDIT, 20, 1.0f},
    {"spinner", IDC_SIZE_SPINNER, 61, 1.0f},
    {"swatch", IDC_COLOR_SWATCH, 61, 0.0f},
};

class ControlDialogMissingControlTest : public FilterFixture {
protected:
    void SetUp() override {
        FilterFixture::SetUp();
        hook =
            SetWindowsHookExA(WH_CALLWNDPROC, ReplaceControlOnInit, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        FilterFixture::TearDown();
    }
    HHOOK hook = nullptr;
};

TEST_F(ControlDialogMissingControlTest, DialogWorksWithTheControlsItHas) {
    for (const Missing& missing : MISSING) {
        SCOPED_TRACE(missing.what);
        missingControl = missing.control;
        Load(Block("", 20, 0.0f, 0.0f, 1.0f));
        HWND dialog = nullptr;
        HWND chooser = nullptr;
        DialogScript script;
        script.Then(WaitFor(CONTROL_CAPTION, dialog)).Do([&] {
            EXPECT_EQ(BridgeOpenControlInterfaces(), 2);
            if (missing.control != IDC_SIZE_EDIT) {
                TypeInto(GetDlgItem(dialog, IDC_SIZE_EDIT), "61");
            }
        });
        if (missing.control != IDC_COLOR_SWATCH) {
            ChooseSwatchColor(script, dialog, chooser, 255, 0, 0);
        }
        script.Do([&] { Click(GetDlgItem(dialog, IDOK)); });
        EXPECT_EQ(ShowControl(script), 1);
        const SettingsBlock saved = Saved();
        EXPECT_EQ(saved.Size(), missing.size);
        EXPECT_EQ(saved.Component(0), missing.red);
        EXPECT_EQ(saved.Component(2), missing.red == 1.0f ? 0.0f : 1.0f);
        EXPECT_EQ(BridgeOpenControlInterfaces(), 0);
    }
}

} // namespace
