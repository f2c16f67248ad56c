#pragma once

#include <windows.h>

#include <vector>

#include "CustomControls.h"

// A window that holds host controls made by the test; it keeps every spinner notification it
// receives. The host's control classes are prepared for it.
class ControlParent {
public:
    ControlParent();
    ~ControlParent();
    ControlParent(const ControlParent&) = delete;
    ControlParent& operator=(const ControlParent&) = delete;

    // A visible child of the given class, id and place in the row.
    HWND Make(const char* windowClass, int id, int x, int width);

    struct Notification {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Notification> notifications;
    HWND window;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// Handles what the posted input asked for, without a dialog's loop.
void HandlePostedInput();
