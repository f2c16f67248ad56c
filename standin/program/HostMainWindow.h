#pragma once

#include <windows.h>

#include <string>

// The host's main window, which a plug-in's dialogs open over and are modal to; shown while
// it exists.
class HostMainWindow {
public:
    explicit HostMainWindow(const std::string& title);
    ~HostMainWindow();
    HostMainWindow(const HostMainWindow&) = delete;
    HostMainWindow& operator=(const HostMainWindow&) = delete;

    // Null when the window could not be made (no display, say).
    HWND Window() const { return window; }

private:
    HWND window;
};
