/*
 * Registers a plain window class on first use and ties one window to the object's lifetime. If
 * either step fails, Window() stays null and the destructor does nothing.
 */
#include "program/HostMainWindow.h"

#include "standin/WideText.h"

namespace {

constexpr const wchar_t* MAIN_WINDOW_CLASS = L"StandinHostMainWindow";

ATOM RegisterMainWindowClass() {
    WNDCLASSW main = {};
    main.lpfnWndProc = DefWindowProcW;
    main.hInstance = GetModuleHandleW(nullptr);
    main.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Windows takes a system colour as a background brush when 1 is added to its index.
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    main.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClassW(&main);
}

} // namespace

HostMainWindow::HostMainWindow(const std::string& title) : window(nullptr) {
    // Registered once per process, since a second registration of the same name would fail.
    static const ATOM registered = RegisterMainWindowClass();
    if (registered == 0) {
        return;
    }
    window = CreateWindowExW(0, MAIN_WINDOW_CLASS, WideFromUtf8(title).c_str(),
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, 800,
                             600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HostMainWindow::~HostMainWindow() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
}
