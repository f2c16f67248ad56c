#include "program/HostMainWindow.h"

namespace {

constexpr const char* MAIN_WINDOW_CLASS = "StandinHostMainWindow";

ATOM RegisterMainWindowClass() {
    WNDCLASSA main = {};
    main.lpfnWndProc = DefWindowProcA;
    main.hInstance = GetModuleHandleA(nullptr);
    main.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    main.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    main.lpszClassName = MAIN_WINDOW_CLASS;
    return RegisterClassA(&main);
}

} // namespace

HostMainWindow::HostMainWindow(const std::string& title) : window(nullptr) {
    static const ATOM registered = RegisterMainWindowClass();
    if (registered == 0) {
        return;
    }
    window = CreateWindowExA(0, MAIN_WINDOW_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
}

HostMainWindow::~HostMainWindow() {
    if (window != nullptr) {
        DestroyWindow(window);
    }
}
