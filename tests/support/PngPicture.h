#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A PNG file the host program wrote, read back as 8-bit RGB; 0 x 0 when it does not read.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    COLORREF At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

PngPicture ReadPng(const std::string& path);
