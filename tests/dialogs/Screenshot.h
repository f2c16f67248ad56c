#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What the screen shows of one window, as a person sees it: its outer rectangle, rows from
// the top, three bytes a pixel (red, green, blue).
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    COLORREF At(int x, int y) const;
};

Screenshot TakeScreenshot(HWND window);

// Writes a PNG file into the build's screenshots/ folder; false when it cannot.
bool SaveScreenshot(const Screenshot& shot, const std::string& fileName);
