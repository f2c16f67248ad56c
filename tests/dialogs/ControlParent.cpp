/*
 * Registers one window class, opens a visible top-level window of it and routes that window's
 * messages back to the object that made it. The constructor hands its own address to
 * CreateWindowExA, Proc stores it with the window at WM_NCCREATE, and later messages find the
 * notifications list through it. HandlePostedInput empties the thread's queue, so that posted
 * clicks and keys reach the children made by Make.
 */
#include "ControlParent.h"

#include "bridge/HostBridge.h"

namespace {
constexpr const char* PARENT_CLASS = "TarnelControlParent";
} // namespace

ControlParent::ControlParent() {
    // The static's initializer runs once per process however many parents are made; registering
    // the same class name a second time would fail.
    static const ATOM registered = [] {
        WNDCLASSA parent = {};
        parent.lpfnWndProc = Proc;
        parent.hInstance = GetModuleHandleA(nullptr);
        parent.lpszClassName = PARENT_CLASS;
        return RegisterClassA(&parent);
    }();
    (void)registered;
    window = CreateWindowExA(0, PARENT_CLASS, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200,
                             200, 400, 200, nullptr, nullptr, GetModuleHandleA(nullptr), this);
    BridgeInitCustomControls(GetModuleHandleA(nullptr));
}

ControlParent::~ControlParent() {
    DestroyWindow(window);
}

HWND ControlParent::Make(const char* windowClass, int id, int x, int width) {
    return CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, 20, width, 20,
                           window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK ControlParent::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    // Null until WM_NCCREATE has stored the pointer; earlier messages such as WM_GETMINMAXINFO go
    // to DefWindowProcA.
    auto* self = reinterpret_cast<ControlParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == SPINNER_CHANGED && self != nullptr) {
        self->notifications.push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void HandlePostedInput() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
