#include "program/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int THUMBNAIL_WIDTH = 320; // half a default frame: a one-pixel marker still shows
constexpr int MAX_SHEET_WIDTH = 2048;
constexpr int GAP = 8;
constexpr unsigned char SHEET_GREY = 40;

// Each thumbnail pixel is the mean of the frame pixels it covers.
void PlaceThumbnail(const Image8& frame, Image8& sheet, int left, int top, int width, int height) {
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = static_cast<int>(static_cast<long long>(ty) * frame.height / height);
        const int y1 = std::max(
            y0 + 1, static_cast<int>(static_cast<long long>(ty + 1) * frame.height / height));
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = static_cast<int>(static_cast<long long>(tx) * frame.width / width);
            const int x1 = std::max(
                x0 + 1, static_cast<int>(static_cast<long long>(tx + 1) * frame.width / width));
            unsigned long sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const unsigned char* source =
                        &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += source[c];
                    }
                }
            }
            const unsigned long area = static_cast<unsigned long>(y1 - y0) * (x1 - x0);
            unsigned char* target =
                &sheet.rgb[(static_cast<std::size_t>(top + ty) * sheet.width + left + tx) * 3];
            for (int c = 0; c < 3; ++c) {
                target[c] = static_cast<unsigned char>((sum[c] + area / 2) / area);
            }
        }
    }
}

} // namespace

Image8 MakeContactSheet(const std::vector<Image8>& frames) {
    Image8 sheet;
    if (frames.empty() || frames.front().width < 1 || frames.front().height < 1) {
        return sheet;
    }
    const int count = static_cast<int>(frames.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const int frameWidth = frames.front().width;
    const int frameHeight = frames.front().height;
    const int fitting = (MAX_SHEET_WIDTH - GAP) / columns - GAP;
    const int width = std::max(1, std::min({THUMBNAIL_WIDTH, frameWidth, fitting}));
    const int height =
        std::max(1, static_cast<int>(static_cast<long long>(frameHeight) * width / frameWidth));
    sheet.width = GAP + columns * (width + GAP);
    sheet.height = GAP + rows * (height + GAP);
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, SHEET_GREY);
    for (int i = 0; i < count; ++i) {
        const int left = GAP + (i % columns) * (width + GAP);
        const int top = GAP + (i / columns) * (height + GAP);
        PlaceThumbnail(frames[static_cast<std::size_t>(i)], sheet, left, top, width, height);
    }
    return sheet;
}
