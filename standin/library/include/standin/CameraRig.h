#pragma once

#include "RenderInfo.h"
#include "standin/KeyTrack.h"

// How the camera maps its space onto the frame.
struct CameraLens {
    ProjectionType projection = PROJECTION_PERSPECTIVE;
    float fieldOfViewDegrees = 45.0f; // across the frame's width (perspective)
    float parallelWidth = 100.0f;     // world units across the frame's width (parallel)
};

// Where a camera without position keys stands, looking at the origin.
constexpr Point3 UNKEYED_CAMERA_POSITION = {0.0f, -100.0f, 0.0f};

// A camera that stands at an animated position and looks at an animated target (the origin
// without keys), world z up.
struct CameraRig {
    CameraLens lens;
    KeyTrack<Point3> position;
    KeyTrack<Point3> target;
};

// The camera's own axes in world space: it looks down its negative z, its y is up on the
// frame. Row 3 is the eye.
Matrix3 LookAt(Point3 eye, Point3 target);
// The inverse of a rotation-and-translation matrix such as LookAt gives.
Matrix3 InvertRigid(const Matrix3& matrix);

// The render information of one frame of width x height pixels whose camera has the given
// world-to-camera transforms (rotation and translation only) for its first and second field.
// The second field's transform and time are used only with field rendering.
RenderInfo MakeRenderInfo(const CameraLens& lens, int width, int height, TimeValue time,
                          const Matrix3& worldToCam, BOOL fieldRender,
                          const Matrix3& secondFieldWorldToCam);

Matrix3 CameraToWorldAt(const CameraRig& camera, TimeValue time);
// With field rendering the second field is taken half a frame later, where the camera and the
// scene have moved on.
RenderInfo RenderInfoAt(const CameraRig& camera, int width, int height, TimeValue time,
                        BOOL fieldRender);
