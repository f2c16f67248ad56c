/*
 * Turns a scene description into a host scene and a camera once, in the constructor; afterwards it
 * only hands out the scene, the looks and the render info of a frame. Node keys and FrameInfo both
 * go through FrameToTime, so a frame number means the same time in each.
 */
#include "program/Stage.h"

#include "standin/FrameTime.h"

Stage::Stage(const SceneDescription& description)
    : width(description.width), height(description.height), fieldRender(description.fieldRender) {
    camera.lens = description.lens;
    camera.position.SetKey(0, description.cameraPosition);
    camera.target.SetKey(0, description.cameraTarget);
    for (const NodeDescription& node : description.nodes) {
        SceneNode* added = scene.AddNode(node.name.c_str());
        if (added == nullptr) {
            continue; // a second node of a name: the scene file refuses those already
        }
        for (const NodeKey& key : node.keys) {
            added->SetPositionKey(FrameToTime(key.frame), key.position);
        }
        // Keeps the pointer AddNode returned, not a copy, so a look is good only while the scene
        // keeps that node.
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
    return RenderInfoAt(camera, width, height, FrameToTime(frame), fieldRender ? TRUE : FALSE);
}
