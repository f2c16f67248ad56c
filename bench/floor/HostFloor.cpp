#include "floor/HostFloor.h"

#include "Bitmap.h"
#include "ImageFilter.h"
#include "RenderInfo.h"
#include "Scene.h"

BENCH_FLOOR_API int HostFloor(BridgeFilter* filter, BridgeBitmap* frame, const char* nodeName,
                              BMM_Color_64 pixel, const FloorPosition* positions, int count) {
    Bitmap* map = reinterpret_cast<Bitmap*>(frame);
    RenderInfo* info = map->storage->GetRenderInfo();
    // The host's own Max, called directly: the least a filter can pay for the interface.
    Interface* host = reinterpret_cast<ImageFilter*>(filter)->ImageFilter::Max();
    INode* node = host->GetNodeByName(nodeName);
    const Matrix3 objectToWorld = node->GetObjectTM(info->renderTime[0], nullptr);
    const Point2 screen = info->MapCamToScreen(objectToWorld.GetRow(3) * info->worldToCam[0]);
    // Reading the screen position keeps the mapping from being optimised away.
    int written = screen.x == screen.x ? 0 : 1;
    for (int i = 0; i < count; ++i) {
        written += map->PutPixels(positions[i].x, positions[i].y, 1, &pixel) == 1 ? 1 : 0;
    }
    return written;
}
