/*
 * Builds the message from what DISPLAY holds at the time of the call.
 */
#include "program/DisplayNeeded.h"

#include <windows.h>

#include "standin/WideText.h"

std::string DisplayNeeded(const std::string& what) {
    wchar_t display[256];
    // Gives 0 for an empty variable too, and the size needed when the value does not fit, in which
    // case the buffer is not read.
    const DWORD length = GetEnvironmentVariableW(L"DISPLAY", display, 256);
    const std::string said = length == 0 ? "DISPLAY is not set"
                             : length >= 256
                                 ? "DISPLAY cannot be used"
                                 : "DISPLAY=" + Utf8FromWide(display, length) + " did not open";
    return "cannot open a window for " + what + ": it needs a display (" + said +
           "; under Wine set DISPLAY to a running X server, Xvfb for one)";
}
