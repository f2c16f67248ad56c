#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RenderInfo.h"
#include "floor/HostFloor.h"
#include "standin/HostScene.h"
#include "standin/PluginObjects.h"
#include "standin/StorageImplementation.h"

enum class Placement { Inside, NearEdge, OffFrame };

const char* PlacementName(Placement placement);

struct StageSetup {
    int width;
    int height;
    int size;
    Placement placement;
    int nodes;
};

// One frame of the stand-in host with one filter over it: a scene of named nodes, an animated
// node to mark, a perspective camera, and a filter made by the module's descriptor from a
// stored block. The stage registers its scene as the running host's while it lives.
class BenchStage {
public:
    BenchStage(const StageSetup& setup, const PluginDescriptor& descriptor);
    ~BenchStage();
    BenchStage(const BenchStage&) = delete;
    BenchStage& operator=(const BenchStage&) = delete;

    // False when the filter could not be made or refused the block.
    bool Ready() const { return ready; }
    BOOL Render() { return filter->Render(nullptr); }
    BridgeFilter* FilterHandle() const { return filter->Handle(); }

    const StageSetup setup;
    const std::string nodeName;
    RenderInfo info;
    HostFrame storage;
    HostBitmap frame;

    // What one render asked of the frame, seen on a watched frame: every PutPixels position
    // in order, and the pixel it handed over.
    std::vector<FloorPosition> calls;
    BMM_Color_64 pixel = {};
    BOOL renderResult = FALSE;

private:
    void RecordOneRender();

    HostScene scene;
    std::unique_ptr<PluginFilter> filter;
    bool ready = false;
};
