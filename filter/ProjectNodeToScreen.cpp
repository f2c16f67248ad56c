#include "filter/MarkerFilter.h"

#include <cstdint>

#include "Bitmap.h"
#include "filter/ExactRounding.h"
#include "RenderInfo.h"
#include "Scene.h"

namespace {

// Nearest whole pixel, halves up: the coordinate plus 0.5, truncated toward zero, worked out
// exactly, whatever precision the host has set for the x87. A coordinate that is not finite,
// or whose sum lies outside the 32-bit range (a node in the camera's own plane, say), has no
// pixel.
bool ToWholePixel(float screen, int& pixel) {
    const FloatParts parts = SplitFloat(screen);
    // From 2^32 on no sum lies inside the range.
    if (!parts.finite || parts.exponent > 8) {
        return false;
    }
    // Below one half, on either side, the sum truncates to 0; above, 32 bits hold every step.
    if (parts.exponent < -24) {
        pixel = 0;
        return true;
    }
    const std::int64_t whole = TruncatedPlusHalf(parts.negative, parts.mantissa, parts.exponent);
    // Floats near 2^31 are multiples of 128, so this is the test of the sum itself.
    if (whole < INT32_MIN || whole > INT32_MAX) {
        return false;
    }
    pixel = static_cast<int>(whole);
    return true;
}

} // namespace

int MarkerFilter::ProjectNodeToScreen(const char* name, int& x, int& y) {
    if (name[0] == '\0') {
        return 0;
    }
    BitmapStorage* storage = sourceMap->storage;
    if (storage == nullptr) {
        return 0;
    }
    RenderInfo* info = storage->GetRenderInfo();
    if (info == nullptr) {
        return 0;
    }
    Interface* host = Max();
    if (host == nullptr) {
        return 0;
    }
    INode* node = host->GetNodeByName(name);
    if (node == nullptr) {
        return 0;
    }
    // With field rendering the marker stays on the first field's position.
    const Matrix3 objectToWorld = node->GetObjectTM(info->renderTime[0], nullptr);
    const Point3 world = objectToWorld.GetRow(3);
    const Point3 camera = world * info->worldToCam[0];
    const Point2 screen = info->MapCamToScreen(camera);

    int column = 0;
    int row = 0;
    if (!ToWholePixel(screen.x, column) || !ToWholePixel(screen.y, row)) {
        return 0;
    }
    x = column;
    y = row;
    return 1;
}
