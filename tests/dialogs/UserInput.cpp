/*
 * Works the calling thread's dialogs as a user would: looks them up by caption, then queues mouse
 * and keyboard messages. Input is posted, so it takes effect once the thread's message loop runs,
 * while text and length are sent for and answered at once.
 */
#include "UserInput.h"

#include <vector>

namespace {

BOOL CALLBACK CollectDialog(HWND window, LPARAM list) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    // "#32770" is the window class of standard dialogs.
    if (lstrcmpA(name, "#32770") == 0) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ThreadDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// While a modal dialog disables its owner, an owner with the same caption is passed over.
HWND FindDialog(const char* caption) {
    for (HWND dialog : ThreadDialogs()) {
        if (IsWindowVisible(dialog) && IsWindowEnabled(dialog) && WindowText(dialog) == caption) {
            return dialog;
        }
    }
    return nullptr;
}

int OpenDialogs(const char* caption) {
    int count = 0;
    for (HWND dialog : ThreadDialogs()) {
        count += IsWindowVisible(dialog) && WindowText(dialog) == caption;
    }
    return count;
}

// Asked of the window itself: GetWindowText gives only the caption of another process's
// window, not what an edit holds.
std::string WindowText(HWND window) {
    char text[1024] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void Click(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    ClickAt(window, {client.right / 2, client.bottom / 2});
}

void ClickAt(HWND window, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
}

void TypeInto(HWND edit, const std::string& text) {
    Click(edit);
    // The click may leave the caret mid-text; End must come before the backspaces, or characters
    // to its right would stay.
    PostMessageA(edit, WM_KEYDOWN, VK_END, 0);
    PostMessageA(edit, WM_KEYUP, VK_END, 0);
    const auto length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    for (LRESULT i = 0; i < length; ++i) {
        PostMessageA(edit, WM_CHAR, '\b', 0);
    }
    for (char c : text) {
        // The cast keeps a character above 127 from being sign-extended into a wrong WPARAM.
        PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

void PressKey(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0);
}

void ClickCloseBox(HWND window) {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The handles are gathered before the first EndDialog, so closing cannot disturb the enumeration.
void EndThreadDialogs() {
    for (HWND dialog : ThreadDialogs()) {
        EndDialog(dialog, -1);
    }
}
