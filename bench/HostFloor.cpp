/*
 * Repeats the host calls of a stage's render without the filter's own work, and below that the
 * bare memory stores. Both replay what the stage recorded, so the stage must be ready first.
 */
#include "HostFloor.h"

#include "Scene.h"
#include "standin/HostSession.h"

int HostFloor(BenchStage& stage) {
    Bitmap& frame = stage.frame;
    RenderInfo* info = frame.storage->GetRenderInfo();
    Interface* host = RegisteredHostInterface();
    INode* node = host->GetNodeByName(stage.nodeName.c_str());
    const Matrix3 objectToWorld = node->GetObjectTM(info->renderTime[0], nullptr);
    const Point2 screen = info->MapCamToScreen(objectToWorld.GetRow(3) * info->worldToCam[0]);
    BMM_Color_64 pixel = stage.pixel;
    // The two sides differ only for NaN; the comparison gives the mapped position a use.
    int written = screen.x == screen.x ? 0 : 1;
    for (const PixelPosition& call : stage.calls) {
        written += frame.PutPixels(call.x, call.y, 1, &pixel) == 1 ? 1 : 0;
    }
    return written;
}

std::vector<std::size_t> WrittenOffsets(BenchStage& stage) {
    std::vector<std::size_t> offsets;
    const int width = stage.storage.Width();
    const int height = stage.storage.Height();
    for (const PixelPosition& call : stage.calls) {
        if (call.x >= 0 && call.y >= 0 && call.x < width && call.y < height) {
            // Row times width plus column: on a 640 wide frame, (3, 4) becomes 4 * 640 + 3 = 2563.
            offsets.push_back(static_cast<std::size_t>(call.y) * width + call.x);
        }
    }
    return offsets;
}

void PhysicalLimit(BenchStage& stage, const std::vector<std::size_t>& offsets) {
    BMM_Color_64* pixels = stage.storage.Pixels();
    const BMM_Color_64 pixel = stage.pixel;
    // No bounds are checked here; WrittenOffsets has already dropped positions outside the frame.
    for (std::size_t offset : offsets) {
        pixels[offset] = pixel;
    }
}
