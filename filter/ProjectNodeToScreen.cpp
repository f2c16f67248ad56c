/*
 * Takes the named node's origin through world and camera space to a whole pixel. It returns 1 with
 * x and y set, or 0 with both untouched as soon as a step has no result. The caller must have
 * checked sourceMap, as Render does.
 */
#include "filter/MarkerFilter.h"

#include "Bitmap.h"
#include "filter/WholePixel.h"
#include "RenderInfo.h"
#include "Scene.h"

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
    // Row 3 of the matrix is its translation.
    const Point3 world = objectToWorld.GetRow(3);
    const Point3 camera = world * info->worldToCam[0];
    const Point2 screen = info->MapCamToScreen(camera);

    // Locals, so that x stays as it was when only the column converts.
    int column = 0;
    int row = 0;
    if (!ToWholePixel(screen.x, column) || !ToWholePixel(screen.y, row)) {
        return 0;
    }
    x = column;
    y = row;
    return 1;
}
