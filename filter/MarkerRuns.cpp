#include "filter/MarkerDrawing.h"

#include <cstdint>

namespace {

enum class Direction { Horizontal, Vertical };

int DrawRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel, Direction direction) {
    const std::int64_t first = direction == Direction::Horizontal ? x : y;
    // Negative positions are skipped but still count: jump over them in one step, so that a
    // huge stored size costs no more than the part of the run that can land on the frame.
    std::int64_t i = first < 0 ? -first : 0;
    for (; i < count; ++i) {
        const std::int64_t position = first + i;
        if (position > INT32_MAX) {
            return 0; // beyond every bitmap, as if refused
        }
        const int column = direction == Direction::Horizontal ? static_cast<int>(position) : x;
        const int row = direction == Direction::Vertical ? static_cast<int>(position) : y;
        if (map->PutPixels(column, row, 1, &pixel) != 1) {
            return 0;
        }
    }
    return 1;
}

} // namespace

int DrawHorizontalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel) {
    return DrawRun(map, x, y, count, pixel, Direction::Horizontal);
}

int DrawVerticalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel) {
    return DrawRun(map, x, y, count, pixel, Direction::Vertical);
}
