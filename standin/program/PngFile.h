#pragma once

#include <functional>
#include <string>

#include "program/Image8.h"

// Fills one row of the picture, rows from the top, with width * 3 bytes of 8-bit RGB; false
// stops the picture there.
using PngRows = std::function<bool(int row, unsigned char* rgb)>;

// Compressed as the rows come, so that no more than two rows are held besides the picture's
// own storage; written under a temporary name and renamed when whole. Stopped by its rows, it
// gives false with problem empty, and no file is left.
bool WritePng(const std::string& path, int width, int height, const PngRows& rows,
              std::string& problem);
// The picture's first rows (all of them when rows is negative).
bool WritePng(const std::string& path, const Image8& image, std::string& problem, int rows = -1);
