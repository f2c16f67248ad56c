/*
 * Lays out a grid once, from the frame count and size, and then shrinks each frame into its cell
 * as it arrives. The constructor fixes the columns, the thumbnail size and the grey sheet, and
 * Place and HeightHolding rely on these without recomputing them. Counts or sizes below 1 leave
 * columns at 0 and the sheet empty, which both methods check before dividing by columns.
 */
#include "program/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int THUMBNAIL_WIDTH = 320; // half a default frame: a one-pixel marker still shows
// Limits both sides of the sheet up to 226 columns; beyond that the one-pixel minimum of a cell
// takes precedence.
constexpr int MAX_SHEET_SIDE = 2048;
constexpr int GAP = 8;
constexpr unsigned char SHEET_GREY = 40;

// Multiplies before dividing, in 64 bits so that the product cannot overflow an int; the result is
// cut, not rounded.
int Scaled(int length, int numerator, int denominator) {
    return static_cast<int>(static_cast<long long>(length) * numerator / denominator);
}

} // namespace

ContactSheet::ContactSheet(int frameCount, int frameWidth, int frameHeight)
    : columns(0), frameWidth(frameWidth), frameHeight(frameHeight), thumbnailWidth(0),
      thumbnailHeight(0) {
    if (frameCount < 1 || frameWidth < 1 || frameHeight < 1) {
        return;
    }
    // Twelve frames of 640x480 give 4 columns and 3 rows, thumbnails of 320x240 and a sheet of
    // 1320x752.
    columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frameCount))));
    const int rows = (frameCount + columns - 1) / columns;
    const int cellWidth = std::max(1, (MAX_SHEET_SIDE - GAP) / columns - GAP);
    const int cellHeight = std::max(1, (MAX_SHEET_SIDE - GAP) / rows - GAP);
    thumbnailWidth = std::max(1, std::min({THUMBNAIL_WIDTH, frameWidth, cellWidth}));
    thumbnailHeight = std::max(1, Scaled(frameHeight, thumbnailWidth, frameWidth));
    // A tall frame is fitted by its height instead, so that the sheet stays bounded.
    if (thumbnailHeight > cellHeight) {
        // A single frame of 100x4000 first gets a thumbnail 100 wide and 4000 high; the cell
        // allows 2032, so the width becomes 50.
        thumbnailHeight = cellHeight;
        thumbnailWidth = std::max(1, Scaled(frameWidth, thumbnailHeight, frameHeight));
    }
    sheet.width = GAP + columns * (thumbnailWidth + GAP);
    sheet.height = GAP + rows * (thumbnailHeight + GAP);
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, SHEET_GREY);
}

// Each thumbnail pixel is the mean of the frame pixels it covers, each taken to 8 bits first
// as the frame's own file has it.
void ContactSheet::Place(int index, const BMM_Color_64* pixels) {
    if (columns == 0 || index < 0) {
        return;
    }
    const int left = GAP + (index % columns) * (thumbnailWidth + GAP);
    const int top = GAP + (index / columns) * (thumbnailHeight + GAP);
    // Refuses an index whose row lies below the sheet; spare cells in the last row are still
    // accepted.
    if (top + thumbnailHeight > sheet.height) {
        return;
    }
    for (int ty = 0; ty < thumbnailHeight; ++ty) {
        const int y0 = Scaled(ty, frameHeight, thumbnailHeight);
        // Bands are half-open and meet without overlap: at 480 to 240 rows, thumbnail row 5 covers
        // rows 10 and 11. The minimum of one row keeps the area from being zero.
        const int y1 = std::max(y0 + 1, Scaled(ty + 1, frameHeight, thumbnailHeight));
        for (int tx = 0; tx < thumbnailWidth; ++tx) {
            const int x0 = Scaled(tx, frameWidth, thumbnailWidth);
            const int x1 = std::max(x0 + 1, Scaled(tx + 1, frameWidth, thumbnailWidth));
            unsigned long long sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const BMM_Color_64* row = pixels + static_cast<std::size_t>(y) * frameWidth;
                for (int x = x0; x < x1; ++x) {
                    sum[0] += EightBits(row[x].r);
                    sum[1] += EightBits(row[x].g);
                    sum[2] += EightBits(row[x].b);
                }
            }
            const unsigned long long area = static_cast<unsigned long long>(y1 - y0) * (x1 - x0);
            unsigned char* target =
                &sheet.rgb[(static_cast<std::size_t>(top + ty) * sheet.width + left + tx) * 3];
            for (int c = 0; c < 3; ++c) {
                // Adding half the area rounds to the nearest: a sum of 10 over 4 pixels gives 3.
                target[c] = static_cast<unsigned char>((sum[c] + area / 2) / area);
            }
        }
    }
}

int ContactSheet::HeightHolding(int count) const {
    if (columns == 0 || count < 1) {
        return 0;
    }
    // Rounds up to whole rows: with 4 columns, 5 frames need 2 rows.
    const int rows = (count + columns - 1) / columns;
    return std::min(sheet.height, GAP + rows * (thumbnailHeight + GAP));
}
