#pragma once

#include <windows.h>

// The host's main window that the filter's dialogs open over: visible, away from the screen's
// middle, so that centring on it shows.
class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND Window() const { return window; }

private:
    HWND window;
};

// The middle of a window's outer rectangle on the screen.
POINT WindowCentre(HWND window);
