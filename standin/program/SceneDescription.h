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
    // In place of keys: the node's object-to-world matrix on every frame.
    bool hasTransform = false;
    Matrix3 transform;
};

struct FilterDescription {
    std::string className;
    // Opaque to the host: handed to the filter's LoadConfigure as it stands.
    bool hasSettings = false;
    std::vector<unsigned char> settings;
};

// What a scene may give of its camera beyond position, target and lens: the camera's matrices
// in place of position and target, [1] the second field's, which the filters are handed with
// or without field rendering; and the mapping onto the frame in place of what the lens and the
// frame size give.
struct CameraMatrices {
    bool byMatrix = false;
    Matrix3 worldToCamera[2];
    Matrix3 cameraToWorld[2];
    bool screenGiven = false;
    float kx = 1.0f;
    float ky = 1.0f;
    float xc = 0.0f;
    float yc = 0.0f;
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
    CameraMatrices cameraMatrices;
    std::vector<NodeDescription> nodes;
    std::vector<FilterDescription> filters;
};
