#pragma once

#include <vector>

#include "standin/StorageImplementation.h"

// An 8-bit RGB picture, rows from the top, as it goes into a PNG file.
struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// 16 bits to 8, rounded to the nearest.
inline unsigned char EightBits(WORD channel) {
    return static_cast<unsigned char>((channel * 255u + 32767u) / 65535u);
}

// One row of a frame's 64-bit pixels as 8-bit RGB, three bytes a pixel; alpha is dropped.
void FrameRowToRgb(const BMM_Color_64* row, int width, unsigned char* rgb);
