/*
 * Makes a plain top-level window with fixed placement from a window class that this code registers
 * itself, and computes the centre of a window.
 */
#include "HostWindow.h"

namespace {
constexpr const char* HOST_WINDOW_CLASS = "TarnelTestHost";

ATOM RegisterHostClass() {
    WNDCLASSA host = {};
    host.lpfnWndProc = DefWindowProcA;
    host.hInstance = GetModuleHandleA(nullptr);
    host.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    host.lpszClassName = HOST_WINDOW_CLASS;
    return RegisterClassA(&host);
}
} // namespace

HostWindow::HostWindow() {
    // A function-local static registers the class once per process, since registering the same
    // name again would fail.
    static const ATOM registered = RegisterHostClass();
    (void)registered;
    window =
        CreateWindowExA(0, HOST_WINDOW_CLASS, "Stand-in Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        120, 90, 760, 560, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
}

POINT WindowCentre(HWND window) {
    RECT outer = {};
    GetWindowRect(window, &outer);
    // A window from 120, 90 sized 760 by 560 gives 500, 370.
    return {(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2};
}
