#include "program/Stage.h"

#include "standin/FrameTime.h"

Stage::Stage(const SceneDescription& description)
    : width(description.width), height(description.height), fieldRender(description.fieldRender),
      given(description.cameraMatrices) {
    camera.lens = description.lens;
    camera.position.SetKey(0, description.cameraPosition);
    camera.target.SetKey(0, description.cameraTarget);
    for (const NodeDescription& node : description.nodes) {
        SceneNode* added = scene.AddNode(node.name.c_str());
        if (added == nullptr) {
            continue; // a second node of a name: the scene file refuses those already
        }
        if (node.hasTransform) {
            added->SetTransformKey(0, node.transform);
        }
        for (const NodeKey& key : node.keys) {
            added->SetPositionKey(FrameToTime(key.frame), key.position);
        }
        looks.push_back({added, node.radius, node.color});
    }
}

HostScene& Stage::Scene() {
    return scene;
}

const std::vector<NodeLook>& Stage::Looks() const {
    return looks;
}

RenderInfo Stage::FrameInfo(int frame) const {
    RenderInfo info =
        RenderInfoAt(camera, width, height, FrameToTime(frame), fieldRender ? TRUE : FALSE);
    if (given.byMatrix) {
        for (int field = 0; field < 2; ++field) {
            info.worldToCam[field] = given.worldToCamera[field];
            info.camToWorld[field] = given.cameraToWorld[field];
        }
    }
    if (given.screenGiven) {
        info.kx = given.kx;
        info.ky = given.ky;
        info.xc = given.xc;
        info.yc = given.yc;
    }
    return info;
}
