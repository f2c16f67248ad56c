#include "filter/MarkerDrawing.h"

#include <cstdint>

namespace {

enum class Direction { Horizontal, Vertical };

int DrawRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel, Direction direction) {
    const std::int64_t first = direction == Direction::Horizontal ? x : y;
    const std::int64_t end = first + count;
    // Negative positions are skipped but still count: the run starts at zero at the earliest,
    // so that a huge stored size costs no more than the part of the run that can land on the
    // frame. Positions past the 32-bit range lie beyond every bitmap: the run ends there as
    // if refused.
    const std::int64_t beyond = std::int64_t{INT32_MAX} + 1;
    const std::int64_t from = first < 0 ? 0 : first;
    const std::int64_t to = end < beyond ? end : beyond;
    if (from < to) {
        const int last = static_cast<int>(to - 1);
        for (int position = static_cast<int>(from);; ++position) {
            const int column = direction == Direction::Horizontal ? position : x;
            const int row = direction == Direction::Vertical ? position : y;
            if (map->PutPixels(column, row, 1, &pixel) != 1) {
                return 0;
            }
            if (position == last) {
                break;
            }
        }
    }
    return end > beyond ? 0 : 1;
}

} // namespace

int DrawHorizontalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel) {
    return DrawRun(map, x, y, count, pixel, Direction::Horizontal);
}

int DrawVerticalRun(Bitmap* map, int x, int y, int count, BMM_Color_64 pixel) {
    return DrawRun(map, x, y, count, pixel, Direction::Vertical);
}
