#pragma once

#include <vector>

#include "standin/StorageImplementation.h"

// An 8-bit RGB picture, rows from the top, as it goes into a PNG file.
struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// 16-bit channels to 8 bits, rounded to the nearest; alpha is dropped.
Image8 ToImage8(HostFrame& frame);
