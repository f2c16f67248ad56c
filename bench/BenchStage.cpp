/*
 * Sets up everything one measurement needs: camera, frame, scene, registered host and a configured
 * filter. The constructor's order matters: the render information comes first because WorldAt
 * reads it, and the block is loaded before the render that RecordOneRender watches. The positions
 * and pixel recorded there are what the floor replays later.
 */
#include "BenchStage.h"

#include <cstdint>
#include <cstdio>

#include "standin/CameraRig.h"
#include "standin/HostGeometry.h"
#include "tests/support/RecordingFrame.h"
#include "tests/support/SettingsBlock.h"

namespace {

// Halfway between the marked node's keys at 0 and 1600, where its offsets of -8 and +8 cancel out.
constexpr TimeValue RENDER_TIME = 800;
constexpr float DEPTH = 400.0f;

std::string NodeName(int index) {
    char name[16];
    // Even the largest int fits: "Node2147483647" takes 14 characters and the terminator.
    std::snprintf(name, sizeof name, "Node%05d", index);
    return name;
}

// Where the marked node sits on the frame, in whole pixels.
FloorPosition Target(const StageSetup& setup) {
    switch (setup.placement) {
    case Placement::Inside:
        return {setup.width / 2, setup.height / 2};
    case Placement::NearEdge:
        return {3, 4};
    case Placement::OffFrame:
        return {-50, setup.height / 2};
    }
    return {0, 0};
}

// The world point that the camera shows at a pixel centre, DEPTH units in front of it.
Point3 WorldAt(const RenderInfo& info, FloorPosition pixel) {
    // This undoes the perspective mapping: a pixel kx to the right of xc lands at x = 400. Rows
    // grow downwards while the camera's y grows upwards, hence yc minus y, and the view runs along
    // negative z.
    const Point3 camera = {(static_cast<float>(pixel.x) - info.xc) * DEPTH / info.kx,
                           (info.yc - static_cast<float>(pixel.y)) * DEPTH / info.ky, -DEPTH};
    return PointTimesMatrix(camera, info.camToWorld[0]);
}

} // namespace

const char* PlacementName(Placement placement) {
    switch (placement) {
    case Placement::Inside:
        return "inside";
    case Placement::NearEdge:
        return "near edge";
    case Placement::OffFrame:
        return "off frame";
    }
    return "?";
}

// The marked node takes the last number, nodes - 1, so with one node it is Node00000 and the
// filler loop does not run. The frame keeps to the storage's address, so storage must stay
// declared before it.
BenchStage::BenchStage(const StageSetup& setup, const PluginDescriptor& descriptor)
    : setup(setup), nodeName(NodeName(setup.nodes - 1)),
      storage(setup.width, setup.height, nullptr), frame(&storage) {
    CameraRig camera;
    camera.position.SetKey(0, {0.0f, -500.0f, 120.0f});
    info = RenderInfoAt(camera, setup.width, setup.height, RENDER_TIME, FALSE);
    storage.SetRenderInfo(&info);
    storage.Fill({4096, 4096, 8192, 65535});

    for (int i = 0; i < setup.nodes - 1; ++i) {
        // Fillers spread over 97 spots from 0 to 288 and then repeat: index 96 gives 288, index 97
        // gives 0.
        const float spread = static_cast<float>(i % 97) * 3.0f;
        scene.AddNode(NodeName(i).c_str())->SetPositionKey(0, {spread, spread, 0.0f});
    }
    // The marked node moves across its pixel between two keys; at the render time it is on it.
    const Point3 at = WorldAt(info, Target(setup));
    SceneNode* marked = scene.AddNode(nodeName.c_str());
    marked->SetPositionKey(0, {at.x - 8.0f, at.y, at.z});
    marked->SetPositionKey(2 * RENDER_TIME, {at.x + 8.0f, at.y, at.z});
    RegisterHostInterface(&scene);

    filter = descriptor.Create(FALSE);
    if (filter == nullptr) {
        // Leaving early keeps ready false, which the caller must check before it renders.
        return;
    }
    // The stored block a user would have saved: the node, the size, orange.
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName(nodeName);
    block.SetSize(setup.size);
    block.SetColor(1.0f, 0.5f, 0.0f);
    if (filter->LoadConfigure(block.data()) != TRUE) {
        return;
    }
    RecordOneRender();
    // The recording left the filter pointing at a local frame that is gone by now, so the lasting
    // frame must be set before any further render.
    filter->SetSource(&frame);
    ready = true;
}

BenchStage::~BenchStage() {
    // The filter goes first, while its scene is still registered as the host.
    filter.reset();
    RegisterHostInterface(nullptr);
}

void BenchStage::RecordOneRender() {
    RecordingFrame watched(storage);
    HostBitmap watchedFrame(&watched);
    filter->SetSource(&watchedFrame);
    renderResult = filter->Render(nullptr);
    calls.clear();
    for (const PixelCall& call : watched.calls) {
        calls.push_back({call.x, call.y});
    }
    // Only the last pixel is kept, so the floor writes one colour at every position; a render that
    // passed none leaves it zero.
    pixel = watched.passed.empty() ? BMM_Color_64{} : watched.passed.back();
}
