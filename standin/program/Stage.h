#pragma once

#include <vector>

#include "RenderInfo.h"
#include "program/SceneDescription.h"
#include "standin/CameraRig.h"
#include "standin/HostScene.h"

// How the renderer shows one node.
struct NodeLook {
    SceneNode* node;
    float radius;
    Color color;
};

// A scene file brought to life: the host scene the filters see, and the camera.
class Stage {
public:
    explicit Stage(const SceneDescription& description);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    HostScene& Scene();
    const std::vector<NodeLook>& Looks() const;
    RenderInfo FrameInfo(int frame) const;

private:
    HostScene scene;
    CameraRig camera;
    std::vector<NodeLook> looks;
    int width;
    int height;
    bool fieldRender;
    CameraMatrices given;
};
