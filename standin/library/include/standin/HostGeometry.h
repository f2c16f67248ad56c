#pragma once

#include "bridge/HostBridge.h"

// The host's own geometry routines, for the stand-in's renderer and tests: the same ones the
// plug-ins call.

inline Point3 PointTimesMatrix(const Point3& point, const Matrix3& matrix) {
    Point3 result;
    BridgePointTimesMatrix(&point, &matrix, &result);
    return result;
}

inline Point2 MapCamToScreen(RenderInfo& info, const Point3& camera) {
    Point2 screen;
    BridgeMapCamToScreen(&info, &camera, &screen);
    return screen;
}

