#include "floor/HostFloor.h"

#include "Bitmap.h"
#include "RenderInfo.h"
#include "Scene.h"
#include "hostlibs/HostSession.h"

BENCH_FLOOR_API int HostFloor(BridgeBitmap* frame, const char* nodeName, BMM_Color_64 pixel,
                              const FloorPosition* positions, int count) {
    Bitmap* map = reinterpret_cast<Bitmap*>(frame);
    RenderInfo* info = map->storage->GetRenderInfo();
    Interface* host = RegisteredHostInterface();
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
