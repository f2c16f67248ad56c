#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "Geometry.h"
#include "standin/CameraRig.h"

// A scene as its file gives it: what the program renders and which filters it runs.

struct NodeKey {
    int frame = 0;
    Point3 position;
};

struct NodeDescription {
    std::string name;
    float radius = 12.0f; // pixels on the frame
    Color color{0.7f, 0.7f, 0.7f};
    std::vector<NodeKey> keys; // none: the node stands at the world origin
};

struct FilterDescription {
    std::string className;
    // Opaque to the host: handed to the filter's LoadConfigure as it stands.
    bool hasSettings = false;
    std::vector<unsigned char> settings;
};

struct SceneDescription {
    int width = 640;
    int height = 480;
    int firstFrame = 0;
    int lastFrame = 0;
    bool fieldRender = false;
    Color backgroundTop{0.16f, 0.2f, 0.3f};
    Color backgroundBottom{0.05f, 0.05f, 0.08f};
    CameraLens lens;
    Point3 cameraPosition = UNKEYED_CAMERA_POSITION;
    Point3 cameraTarget;
    std::vector<NodeDescription> nodes;
    std::vector<FilterDescription> filters;
};
