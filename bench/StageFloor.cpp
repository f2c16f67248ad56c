/*
 * Connects a BenchStage to the floor function built in the host's ABI, and adds the bare stores
 * that lie below it. All of it replays the calls and the pixel recorded by the stage.
 */
#include "StageFloor.h"

#include "floor/HostFloor.h"

int HostFloor(BenchStage& stage) {
    // The six arguments pick the imported function of the same name, so this is no recursion.
    return HostFloor(stage.FilterHandle(), stage.frame.Handle(), stage.nodeName.c_str(),
                     stage.pixel, stage.calls.data(), static_cast<int>(stage.calls.size()));
}

std::vector<std::size_t> WrittenOffsets(BenchStage& stage) {
    std::vector<std::size_t> offsets;
    const int width = stage.storage.Width();
    const int height = stage.storage.Height();
    for (const FloorPosition& call : stage.calls) {
        if (call.x >= 0 && call.y >= 0 && call.x < width && call.y < height) {
            // The cast comes before the product, so the offset is computed in size_t.
            offsets.push_back(static_cast<std::size_t>(call.y) * width + call.x);
        }
    }
    return offsets;
}

void PhysicalLimit(BenchStage& stage, const std::vector<std::size_t>& offsets) {
    BMM_Color_64* pixels = stage.storage.Pixels();
    const BMM_Color_64 pixel = stage.pixel;
    for (std::size_t offset : offsets) {
        pixels[offset] = pixel;
    }
}
