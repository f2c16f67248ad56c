/*
 * Turns a keyed camera into the RenderInfo of a frame. RenderInfoAt samples the camera at the
 * frame's time and at its second field's, LookAt makes a camera-to-world matrix of each sample,
 * InvertRigid turns that into world-to-camera, and MakeRenderInfo adds the projection. Rows 0 to 2
 * of a matrix hold the axes and row 3 the position.
 */
#include "standin/CameraRig.h"

#include <cmath>

#include "standin/FrameTime.h"

namespace {

Point3 Minus(Point3 a, Point3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Point3 Cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Point3 a, Point3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(Point3 a) {
    return std::sqrt(Dot(a, a));
}

Point3 Scaled(Point3 a, float factor) {
    return {a.x * factor, a.y * factor, a.z * factor};
}

} // namespace

// The camera looks along its own negative z, so row 2 points from the target back to the eye. For
// an eye at (0, -10, 0) and a target at the origin, back is (0, -1, 0), right is (1, 0, 0) and up
// is (0, 0, 1).
Matrix3 LookAt(Point3 eye, Point3 target) {
    Point3 back = Minus(eye, target);
    const float distance = Length(back);
    // An eye on its target has no direction: it looks along world +y, as a front view does.
    back = distance > 0.0f ? Scaled(back, 1.0f / distance) : Point3{0.0f, -1.0f, 0.0f};
    Point3 right = Cross({0.0f, 0.0f, 1.0f}, back);
    if (Length(right) < 1e-6f) {
        // Looking straight up or down: world y is up on the frame instead of world z.
        right = Cross({0.0f, 1.0f, 0.0f}, back);
    }
    // The cross product of two unit vectors is shorter than 1 unless they are perpendicular, so
    // right needs scaling; up, made from two perpendicular unit vectors, does not.
    right = Scaled(right, 1.0f / Length(right));
    Matrix3 camToWorld;
    camToWorld.SetRow(0, right);
    camToWorld.SetRow(1, Cross(back, right));
    camToWorld.SetRow(2, back);
    camToWorld.SetRow(3, eye);
    return camToWorld;
}

// Transposes the rotation and turns the position back through it, which is an inverse only while
// the axes are perpendicular and of unit length. An unrotated matrix at (5, 0, 0) gives row 3 as
// (-5, 0, 0).
Matrix3 InvertRigid(const Matrix3& matrix) {
    const Point3 x = matrix.GetRow(0);
    const Point3 y = matrix.GetRow(1);
    const Point3 z = matrix.GetRow(2);
    const Point3 t = matrix.GetRow(3);
    Matrix3 inverse;
    inverse.SetRow(0, {x.x, y.x, z.x});
    inverse.SetRow(1, {x.y, y.y, z.y});
    inverse.SetRow(2, {x.z, y.z, z.z});
    inverse.SetRow(3, {-Dot(t, x), -Dot(t, y), -Dot(t, z)});
    return inverse;
}

RenderInfo MakeRenderInfo(const CameraLens& lens, int width, int height, TimeValue time,
                          const Matrix3& worldToCam, BOOL fieldRender,
                          const Matrix3& secondFieldWorldToCam) {
    RenderInfo info;
    info.projectionType = lens.projection;
    const float halfWidth = static_cast<float>(width) / 2.0f;
    if (lens.projection == PROJECTION_PARALLEL) {
        // Pixels per world unit: 640 pixels across a parallelWidth of 320 give 2. The width must
        // not be zero.
        info.kx = static_cast<float>(width) / lens.parallelWidth;
    } else {
        // Half the field of view, in radians. 90 degrees at 640 pixels wide gives a tangent of 1,
        // so kx is 320.
        const double halfAngle = lens.fieldOfViewDegrees * 3.14159265358979323846 / 360.0;
        info.kx = static_cast<float>(halfWidth / std::tan(halfAngle));
    }
    info.ky = info.kx; // square pixels
    info.xc = halfWidth;
    info.yc = static_cast<float>(height) / 2.0f;
    info.fieldRender = fieldRender ? TRUE : FALSE;
    info.renderTime[0] = time;
    info.renderTime[1] = fieldRender ? SecondFieldTime(time) : time;
    info.worldToCam[0] = worldToCam;
    info.worldToCam[1] = fieldRender ? secondFieldWorldToCam : worldToCam;
    // Both entries are filled even without field rendering, when the second repeats the first.
    for (int field = 0; field < 2; ++field) {
        info.camToWorld[field] = InvertRigid(info.worldToCam[field]);
    }
    return info;
}

Matrix3 CameraToWorldAt(const CameraRig& camera, TimeValue time) {
    return LookAt(camera.position.At(time, UNKEYED_CAMERA_POSITION),
                  camera.target.At(time, Point3{}));
}

RenderInfo RenderInfoAt(const CameraRig& camera, int width, int height, TimeValue time,
                        BOOL fieldRender) {
    const Matrix3 first = InvertRigid(CameraToWorldAt(camera, time));
    // MakeRenderInfo ignores this one unless fieldRender is set.
    const Matrix3 second = InvertRigid(CameraToWorldAt(camera, SecondFieldTime(time)));
    return MakeRenderInfo(camera.lens, width, height, time, first, fieldRender, second);
}
