#pragma once

#include <functional>
#include <string>

#include "program/Image8.h"

// Fills one row of the picture, rows from the top, with width * 3 bytes of 8-bit RGB.
using PngRows = std::function<void(int row, unsigned char* rgb)>;

// Compressed as the rows come, so that no more than two rows are held besides the picture's
// own storage; written under a temporary name and renamed when whole.
bool WritePng(const std::string& path, int width, int height, const PngRows& rows,
              std::string& problem);
bool WritePng(const std::string& path, const Image8& image, std::string& problem);
