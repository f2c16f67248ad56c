#pragma once

#include <windows.h>

#include "Geometry.h"
#include "HostApi.h"
#include "Time.h"

enum ProjectionType { PROJECTION_PERSPECTIVE = 0, PROJECTION_PARALLEL = 1 };

// What the renderer knows about the camera of the frame it produced. With field rendering
// index 1 holds the second field's time and transform.
class RenderInfo {
public:
    ProjectionType projectionType = PROJECTION_PERSPECTIVE;
    float kx = 1.0f; // pixels per camera unit (parallel) or per unit of x / depth (perspective)
    float ky = 1.0f;
    float xc = 0.0f; // screen position of the camera axis
    float yc = 0.0f;
    BOOL fieldRender = FALSE;
    TimeValue renderTime[2] = {0, 0};
    Matrix3 worldToCam[2];
    Matrix3 camToWorld[2];

    // Camera space looks down its negative z axis; screen y grows downwards.
    BMM_API Point2 MapCamToScreen(Point3 p);
};
