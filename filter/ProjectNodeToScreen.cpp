#include "filter/MarkerFilter.h"

#include <cmath>

#include "Bitmap.h"
#include "filter/TruncateToInt32.h"
#include "RenderInfo.h"
#include "Scene.h"

namespace {

// Nearest whole pixel, halves up: the sum is formed in double, never rounded to float first.
// A coordinate that is not finite or lands outside the 32-bit range (a node in the camera's
// own plane, say) has no pixel.
bool ToWholePixel(float screen, int& pixel) {
    const double sum = static_cast<double>(screen) + 0.5;
    if (!std::isfinite(sum) || sum < -2147483648.0 || sum > 2147483647.0) {
        return false;
    }
    pixel = TruncateToInt32(sum);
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
