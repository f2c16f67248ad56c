#include "validate/DialogDriver.h"

#include <cstring>

namespace {

// The timer callback is given no driver, so Run leaves it here; one Run at a time can use it.
DialogDriver* running = nullptr;
constexpr UINT TICK_MS = 100;
// Ticks to wait for a dialog to react before the next, firmer way of ending it.
constexpr int PATIENCE = 20;

BOOL CALLBACK FindDialog(HWND window, LPARAM result) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // #32770 is the window class Windows gives its standard dialogs.
    if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

HWND OpenDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

INT_PTR CALLBACK EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR DialogDriver::Run(const std::function<INT_PTR()>& modal) {
    running = this;
    // Without a window, SetTimer chooses the identifier itself, and KillTimer needs that one.
    const UINT_PTR timer = SetTimer(nullptr, 0, TICK_MS, Tick);
    const INT_PTR result = modal();
    KillTimer(nullptr, timer);
    running = nullptr;
    return result;
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (running != nullptr) {
        running->Advance();
    }
}

void DialogDriver::Advance() {
    ++ticks;
    HWND dialog = OpenDialog();
    if (dialog == nullptr) {
        return;
    }
    if (pressedAt < 0) {
        pressedAt = ticks;
        ending = Ending::ByPress;
        if (press == Press::Escape) {
            HWND focus = GetFocus();
            // A real key goes to the window with the focus, so a control that keeps Esc for itself
            // is tested as well.
            HWND target = focus != nullptr && IsChild(dialog, focus) ? focus : dialog;
            PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 1);
            PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        } else {
            // Posted, not sent, so the dialog handles it from its own loop and not inside this
            // tick.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        }
    } else if (cancelledAt < 0 && ticks - pressedAt > PATIENCE) {
        // The wait must exceed 20 ticks: a press at tick 3 brings this at tick 24 and EndDialog at
        // tick 45, about 2.1 seconds apart.
        cancelledAt = ticks;
        ending = Ending::ByCancelCommand;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    } else if (cancelledAt >= 0 && ticks - cancelledAt > PATIENCE) {
        ending = Ending::Forced;
        EndDialog(dialog, IDCANCEL);
    }
}

bool DialogsCanOpen() {
    // A dialog template in memory: no controls, ended by its own first message.
    alignas(4) WORD templ[32] = {};
    // The zeros after the header stand for no menu, the default class and an empty title, which
    // the template format expects there.
    auto* header = reinterpret_cast<DLGTEMPLATE*>(templ);
    header->style = WS_POPUP | WS_CAPTION;
    header->cx = 40;
    header->cy = 20;
    // EndAtOnce ends the dialog with 1; one that could not be created gives 0 or -1.
    return DialogBoxIndirectParamA(GetModuleHandleA(nullptr), header, nullptr, EndAtOnce, 0) == 1;
}

OwnerWindow::OwnerWindow()
    : window(CreateWindowExA(0, "STATIC", "Stand-in Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {}

OwnerWindow::~OwnerWindow() {
    DestroyWindow(window);
}
