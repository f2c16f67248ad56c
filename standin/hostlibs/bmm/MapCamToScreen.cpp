#include "RenderInfo.h"

// A point in the camera's own plane (z = 0) divides by zero under perspective and maps to an
// infinite or NaN position: floating-point results, never a trap.
Point2 RenderInfo::MapCamToScreen(Point3 p) {
    if (projectionType == PROJECTION_PARALLEL) {
        return {xc + kx * p.x, yc - ky * p.y};
    }
    const float depth = -p.z;
    return {xc + kx * p.x / depth, yc - ky * p.y / depth};
}
