/*
 * Paints one frame in software: a vertical gradient, then a shaded disc for each visible node.
 * PaintFrame takes each node's position at the frame's time through camera space to the screen,
 * drops what cannot be seen, sorts the rest by depth and hands them to PaintDisc. There is no
 * depth buffer, so the drawing order alone decides what covers what. The background overwrites
 * every pixel, which lets the caller reuse one frame's storage.
 */
#include "program/Renderer.h"

#include <algorithm>
#include <cmath>

#include "standin/HostGeometry.h"

namespace {

// Maps 0 to 1 onto the full 16-bit range, 0.5 giving 32768. The clamp is needed because a
// highlight can lift a bright color above 1.
WORD ToChannel(double value) {
    const double clamped = std::min(1.0, std::max(0.0, value));
    return static_cast<WORD>(std::lround(clamped * 65535.0));
}

BMM_Color_64 ToPixel(double r, double g, double b) {
    return {ToChannel(r), ToChannel(g), ToChannel(b), 65535};
}

void PaintBackground(const SceneDescription& description, HostFrame& frame) {
    const int width = frame.Width();
    const int height = frame.Height();
    BMM_Color_64* pixels = frame.Pixels();
    const Color top = description.backgroundTop;
    const Color bottom = description.backgroundBottom;
    for (int y = 0; y < height; ++y) {
        // Runs from 0 in the top row to 1 in the bottom one: row 1 of 5 gives 0.25. A single row
        // takes the top color instead of dividing by zero.
        const double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
        const BMM_Color_64 pixel =
            ToPixel(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                    top.b + (bottom.b - top.b) * t);
        std::fill(pixels + static_cast<std::size_t>(y) * width,
                  pixels + static_cast<std::size_t>(y + 1) * width, pixel);
    }
}

// Center in pixels; look is borrowed, not owned.
struct PlacedDisc {
    double x;
    double y;
    double depth; // distance in front of the camera along its view direction
    const NodeLook* look;
};

// A sphere lit from the upper left, seen head on.
void PaintDisc(const PlacedDisc& disc, HostFrame& frame) {
    const double r = disc.look->radius;
    const int width = frame.Width();
    const int height = frame.Height();
    // Both edges were tested against the frame, so they convert to int without overflow.
    const int left = static_cast<int>(std::max(0.0, std::floor(disc.x - r)));
    // Pixels run to width - 1, so a disc over the edge is cut there.
    const int right = static_cast<int>(std::min(width - 1.0, std::ceil(disc.x + r)));
    const int top = static_cast<int>(std::max(0.0, std::floor(disc.y - r)));
    const int bottom = static_cast<int>(std::min(height - 1.0, std::ceil(disc.y + r)));
    // Points from the surface to the light. Rows grow downward, so a negative y is up, and
    // positive z is toward the viewer.
    const double lx = -0.45, ly = -0.55, lz = 0.70;
    const double lightLength = std::sqrt(lx * lx + ly * ly + lz * lz);
    const Color c = disc.look->color;
    BMM_Color_64* pixels = frame.Pixels();
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double nx = (x - disc.x) / r;
            const double ny = (y - disc.y) / r;
            // The squared distance from the center, in radii: above 1 the pixel lies outside the
            // disc.
            const double across = nx * nx + ny * ny;
            if (across > 1.0) {
                continue;
            }
            // Completes the unit normal of the sphere: 0.6 across leaves 0.8 toward the viewer.
            const double nz = std::sqrt(1.0 - across);
            const double lit = std::max(0.0, (nx * lx + ny * ly + nz * lz) / lightLength);
            // The side away from the light keeps 0.3 of its color. At the center lit is about
            // 0.70, which gives a shade of about 0.79.
            const double shade = 0.3 + 0.7 * lit;
            // The high power keeps the white spot close to where the surface faces the light.
            const double highlight = 0.35 * std::pow(lit, 24.0);
            pixels[static_cast<std::size_t>(y) * width + x] =
                ToPixel(c.r * shade + highlight, c.g * shade + highlight, c.b * shade + highlight);
        }
    }
}

} // namespace

void PaintFrame(const SceneDescription& description, const Stage& stage, RenderInfo info,
                HostFrame& frame) {
    PaintBackground(description, frame);
    std::vector<PlacedDisc> discs;
    for (const NodeLook& look : stage.Looks()) {
        const Point3 world = look.node->GetObjectTM(info.renderTime[0]).GetTrans();
        const Point3 camera = PointTimesMatrix(world, info.worldToCam[0]);
        // The camera looks along negative z. Written as a negation so that a z that is not a
        // number is skipped too.
        if (info.projectionType == PROJECTION_PERSPECTIVE && !(camera.z < 0.0f)) {
            continue; // in the camera's plane or behind it: not in the picture
        }
        const Point2 screen = MapCamToScreen(info, camera);
        const double r = look.radius;
        // Converting a value that is not finite to int would be undefined in PaintDisc. With a
        // width of 640 and a radius of 10, centers from -10 to 649 pass.
        if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || screen.x + r < 0.0 ||
            screen.y + r < 0.0 || screen.x - r > frame.Width() - 1.0 ||
            screen.y - r > frame.Height() - 1.0) {
            continue;
        }
        discs.push_back({screen.x, screen.y, -camera.z, &look});
    }
    // Far ones first, so near ones cover them.
    std::stable_sort(discs.begin(), discs.end(),
                     [](const PlacedDisc& a, const PlacedDisc& b) { return a.depth > b.depth; });
    // At equal depth the stable sort keeps the order of Looks, so the later disc covers the
    // earlier.
    for (const PlacedDisc& disc : discs) {
        PaintDisc(disc, frame);
    }
}
