#include "CustomControls.h"

// Over the parent's window, or over the work area when there is no parent to centre on.
BOOL CenterWindow(HWND window, HWND parent) {
    RECT own;
    if (window == nullptr || !GetWindowRect(window, &own)) {
        return FALSE;
    }
    RECT around;
    if (parent == nullptr || IsIconic(parent) || !GetWindowRect(parent, &around)) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &around, 0);
    }
    POINT at = {around.left + ((around.right - around.left) - (own.right - own.left)) / 2,
                around.top + ((around.bottom - around.top) - (own.bottom - own.top)) / 2};
    // A child window is placed in its parent's client coordinates.
    if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0) {
        ScreenToClient(GetParent(window), &at);
    }
    return SetWindowPos(window, nullptr, at.x, at.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
