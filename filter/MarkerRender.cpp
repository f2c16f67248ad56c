#include "filter/MarkerFilter.h"

#include <cstdint>

#include "filter/MarkerDrawing.h"

namespace {

// A run starts half its length before the centre. A start below the 32-bit range only
// lengthens the part before zero, which is skipped anyway, so the start moves up to the
// range's bottom and the count shrinks to match: the same positions are written.
void PlaceRun(int centre, int half, int count, int& start, int& length) {
    const std::int64_t wanted = static_cast<std::int64_t>(centre) - half;
    if (wanted < INT32_MIN) {
        start = INT32_MIN;
        length = static_cast<int>(count - (INT32_MIN - wanted));
    } else if (wanted > INT32_MAX) {
        // Only a negative size pushes the start up; such a run draws nothing.
        start = INT32_MAX;
        length = 0;
    } else {
        start = static_cast<int>(wanted);
        length = count;
    }
}

} // namespace

BOOL MarkerFilter::Render(HWND) {
    if (sourceMap == nullptr) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    if (ProjectNodeToScreen(settings.nodeName, x, y) != 1) {
        return FALSE;
    }
    BMM_Color_64 pixel;
    ColorToPixel64(settings.color, pixel);
    const int half = settings.size / 2;

    int start = 0;
    int length = 0;
    PlaceRun(x, half, settings.size, start, length);
    DrawHorizontalRun(sourceMap, start, y, length, pixel);
    PlaceRun(y, half, settings.size, start, length);
    DrawVerticalRun(sourceMap, x, start, length, pixel);
    return TRUE;
}
