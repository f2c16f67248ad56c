/*
 * Builds an edit class on top of the platform's own by copying its class record and putting
 * CustEditProc in front of its window procedure. CustEditProc adds styles at creation, turns the
 * up and down keys into step messages for a linked spinner, and passes what it does not consume to
 * the platform's procedure. The link is a window property naming the spinner.
 */
#include <new>

#include "ControlClasses.h"
#include "CustomControls.h"
#include "SpinnerLink.h"

namespace {

// The platform's edit does the editing; the host's edit adds a sunken frame and lets the
// arrow keys step a linked spinner.
WNDPROC platformEditProc = nullptr;

LRESULT CALLBACK CustEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        // The platform's edit reads its styles from the creation record, the frame from the
        // window: both are given the additions.
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        create->style |= ES_AUTOHSCROLL;
        create->dwExStyle |= WS_EX_CLIENTEDGE;
        SetWindowLongA(window, GWL_STYLE, create->style);
        SetWindowLongA(window, GWL_EXSTYLE, create->dwExStyle);
        break;
    }
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            HWND spinner = static_cast<HWND>(GetPropA(window, LINKED_SPINNER_PROPERTY));
            // The spinner may have been destroyed since it was linked; the key then goes to the
            // platform's edit as usual.
            if (spinner != nullptr && IsWindow(spinner)) {
                SendMessageA(spinner, SPINNER_STEP, wParam == VK_UP ? 1 : -1, 0);
                return 0;
            }
        }
        break;
    case WM_NCDESTROY:
        RemovePropA(window, LINKED_SPINNER_PROPERTY);
        break;
    default:
        break;
    }
    return CallWindowProcA(platformEditProc, window, message, wParam, lParam);
}

class CustEditHandle final : public ICustEdit {
public:
    explicit CustEditHandle(HWND window) : window(window) {}

    void GetText(char* text, int length) override {
        if (text == nullptr || length <= 0) {
            return;
        }
        // Leaves an empty string should the window give no text; longer text is cut, so a length
        // of 5 takes "1234" from "123456".
        text[0] = '\0';
        GetWindowTextA(window, text, length);
        text[length - 1] = '\0';
    }

    void SetText(int value) override {
        // The longest value, -2147483648, needs 12 characters with its terminator.
        char text[16];
        wsprintfA(text, "%d", value);
        SetWindowTextA(window, text);
    }

private:
    HWND window;
};

} // namespace

ATOM RegisterCustEditClass() {
    WNDCLASSA edit;
    if (!GetClassInfoA(nullptr, "EDIT", &edit)) {
        return 0;
    }
    // Must be set before the first window of the class exists, since CustEditProc forwards even
    // the creation messages to it.
    if (platformEditProc == nullptr) {
        platformEditProc = edit.lpfnWndProc;
    }
    // The rest of the copied record stays, including the extra window bytes the platform's
    // procedure may rely on.
    edit.lpfnWndProc = CustEditProc;
    edit.hInstance = ControlsModule();
    edit.lpszClassName = "CustEdit";
    edit.style |= CS_GLOBALCLASS;
    return RegisterClassA(&edit);
}

ICustEdit* GetICustEdit(HWND window) {
    if (!IsWindowOfClass(window, ControlClass::CustEdit)) {
        return nullptr;
    }
    return CountedOut(new (std::nothrow) CustEditHandle(window));
}

void ReleaseICustEdit(ICustEdit* edit) {
    delete static_cast<CustEditHandle*>(CountedBack(edit));
}
