/*
 * Turns one render case into the JSON text of a scene file, or into the reason why no scene can
 * hold it. SceneOfCase asks WhyNoScene first, and a reason ends the work there, so the later steps
 * can rely on names that are valid UTF-8 and on finite matrices. It then builds the document, with
 * one node for each name asked for, and folds the number lists onto single lines. Last it collects
 * as gaps what the scene does not reproduce; a gap does not stop the scene from being written.
 */
#include "validate/CaseScene.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "program/SettingsHex.h"
#include "standin/FrameTime.h"
#include "standin/HostGeometry.h"
#include "validate/GuardedFrame.h"

namespace {

using Json = nlohmann::ordered_json;

// The scene draws the node as a disc this small, so that the renderer paints at most the one
// pixel whose centre the node falls on (PaintedPixel) and the frame stays as the filter left it
// elsewhere.
constexpr double NODE_RADIUS = 0.001;

// Row 3 is the translation, so all four rows count. JSON has no infinity or NaN, and the library
// would dump either as null, so matrices have to pass here before MatrixJson sees them.
bool Finite(const Matrix3& matrix) {
    for (int row = 0; row < 4; ++row) {
        const Point3 p = matrix.GetRow(row);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return false;
        }
    }
    return true;
}

// Four rows of three numbers, the translation last. Widening to double loses nothing, and the
// library prints enough digits for a reader to get the same value back.
Json MatrixJson(const Matrix3& matrix) {
    Json rows = Json::array();
    for (int row = 0; row < 4; ++row) {
        const Point3 p = matrix.GetRow(row);
        rows.push_back(
            {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
    }
    return rows;
}

// Texts a scene holds: UTF-8, without NUL, not empty.
bool SceneText(const std::string& text) {
    // An empty text or one with a NUL would dump without complaint, so both are turned away before
    // the UTF-8 test below.
    if (text.empty() || text.find('\0') != std::string::npos) {
        return false;
    }
    try {
        // Building the value checks nothing; it is dump that throws on bytes that are not UTF-8.
        // Without this trial the exception would come out of the final dump in SceneOfCase.
        static_cast<void>(Json(text).dump());
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// Why the case's render information is beyond a scene; empty when a scene holds it.
std::string InfoBeyondScene(const RenderInfo& info) {
    const char* const FIELDS[] = {"worldToCam[0]", "worldToCam[1]", "camToWorld[0]",
                                  "camToWorld[1]"};
    const Matrix3* const matrices[] = {&info.worldToCam[0], &info.worldToCam[1],
                                       &info.camToWorld[0], &info.camToWorld[1]};
    // FIELDS and matrices run in parallel, so the index that finds a bad matrix also names it in
    // the reason.
    for (int i = 0; i < 4; ++i) {
        if (!Finite(*matrices[i])) {
            return std::string("the render information's ") + FIELDS[i] +
                   " holds a number that is not finite, which a scene file refuses";
        }
    }
    if (!std::isfinite(info.kx) || !std::isfinite(info.ky) || !std::isfinite(info.xc) ||
        !std::isfinite(info.yc)) {
        return "the render information's mapping (kx, ky, xc, yc) holds a number that is not "
               "finite, which a scene file refuses";
    }
    return "";
}

// The first reason found is the one returned. The order matters at the end: the matrices of the
// render information are looked at only once hasRenderInfo is known to be true.
std::string WhyNoScene(const RenderCase& render, const std::string& className, bool classNameShared,
                       const std::vector<std::string>& namesAsked) {
    if (!render.hasRenderInfo) {
        return "the case renders without render information, and render always hands the "
               "filter its frame's";
    }
    if (!render.hasSource) {
        return "the case renders without a source bitmap, and render always hands the filter "
               "its frame";
    }
    if (!render.hasHost) {
        return "the case renders with a null Interface, and render always gives the filter "
               "its scene";
    }
    if (!SceneText(className)) {
        return "the class's name is not a text a scene file can name (empty, not UTF-8, or "
               "holding a NUL)";
    }
    // The scene's filter entry carries the class's name and nothing else to tell two classes
    // apart.
    if (classNameShared) {
        return "another class of the module has the same name, and render takes the first";
    }
    for (const std::string& name : namesAsked) {
        if (!SceneText(name)) {
            return "the filter asked for a node whose name a scene file cannot hold (empty or "
                   "not UTF-8)";
        }
    }
    if (!Finite(render.pose)) {
        return "the node's pose holds a number that is not finite, which a scene file refuses";
    }
    return InfoBeyondScene(render.info);
}

// Index 0 of each matrix pair is the main camera and index 1 the second field's. Both are written
// even when the case does not render fields. Any projection type other than parallel is written as
// perspective.
Json CameraJson(const RenderInfo& info) {
    Json camera;
    camera["projection"] = info.projectionType == PROJECTION_PARALLEL ? "parallel" : "perspective";
    camera["worldToCamera"] = MatrixJson(info.worldToCam[0]);
    camera["cameraToWorld"] = MatrixJson(info.camToWorld[0]);
    camera["secondField"] = {{"worldToCamera", MatrixJson(info.worldToCam[1])},
                             {"cameraToWorld", MatrixJson(info.camToWorld[1])}};
    camera["screen"] = {{"kx", info.kx}, {"ky", info.ky}, {"xc", info.xc}, {"yc", info.yc}};
    return camera;
}

// The gap of the pixel the renderer paints under the node before the filter renders, as its frame
// painter places it; empty when the disc covers no pixel's centre inside the frame.
std::string PaintedPixel(const RenderCase& render) {
    RenderInfo info = render.info;
    const Point3 camera = PointTimesMatrix(render.pose.GetTrans(), info.worldToCam[0]);
    // The camera looks down its negative z axis, so a point at z 0 or above is not in front of it.
    // The negated comparison also catches a NaN, which z < 0 alone would let through.
    if (info.projectionType == PROJECTION_PERSPECTIVE && !(camera.z < 0.0f)) {
        return "";
    }
    const Point2 screen = MapCamToScreen(info, camera);
    // Finite matrices can still overflow when multiplied, or divide by a tiny depth, so the mapped
    // point is tested again.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
        return "";
    }
    // Pixel centres lie at whole coordinates, so rounding gives the only centre the disc could
    // reach. A point at (12.0004, 7) is 0.0004 from pixel (12, 7) and paints it; one at (12.002,
    // 7) is 0.002 away, beyond the radius of 0.001, and paints none.
    const double x = std::round(screen.x);
    const double y = std::round(screen.y);
    const double dx = x - screen.x;
    const double dy = y - screen.y;
    // The range test also keeps the casts to int below within bounds. At a width of 640 the last
    // column that passes is 639.
    if (x < 0.0 || y < 0.0 || x > render.width - 1.0 || y > render.height - 1.0 ||
        dx * dx + dy * dy > NODE_RADIUS * NODE_RADIUS) {
        return "";
    }
    return "the node's disc: render paints pixel (" + std::to_string(static_cast<int>(x)) + ", " +
           std::to_string(static_cast<int>(y)) +
           ") in the node's colour before the filter renders, where the case's frame had the "
           "background";
}

// The indented text with each list of numbers on one line, so that a matrix reads as its rows;
// the texts (names a filter asked for) stay as they are, brackets and all.
std::string WithNumberListsOnOneLine(const std::string& text) {
    std::string compact;
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (inText) {
            compact += text[at];
            // An escaped character is copied together with its backslash, so that \" inside a name
            // does not end the text early.
            if (text[at] == '\\' && at + 1 < text.size()) {
                compact += text[++at];
            } else if (text[at] == '"') {
                inText = false;
            }
            continue;
        }
        if (text[at] == '"') {
            inText = true;
            compact += text[at];
            continue;
        }
        const std::size_t end = text.find(']', at);
        // Only an innermost list is folded: one with no bracket, brace or quote before its closing
        // bracket. The outer list of a matrix meets the bracket of its first row and stays
        // indented. When nothing is found, npos is larger than end, so the list counts as
        // innermost.
        if (text[at] != '[' || end == std::string::npos ||
            text.find_first_of("[{\"", at + 1) < end) {
            compact += text[at];
            continue;
        }
        compact += '[';
        bool blank = false;
        for (std::size_t i = at + 1; i < end; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\n') {
                blank = true;
                continue;
            }
            // A run of blanks becomes one space, written only when another character follows, and
            // none after the opening bracket. A list indented over several lines as 1.0, 0.0 comes
            // out as [1.0, 0.0].
            if (blank && compact.back() != '[') {
                compact += ' ';
            }
            blank = false;
            compact += c;
        }
        compact += ']';
        at = end;
    }
    return compact;
}

} // namespace

CaseScene SceneOfCase(const RenderCase& render, const std::string& className, bool classNameShared,
                      const std::vector<std::string>& namesAsked, bool namesCut, bool blockTaken) {
    // On an early return written stays false and json empty, so a caller finds either whyNot or a
    // scene, not both.
    CaseScene scene;
    scene.whyNot = WhyNoScene(render, className, classNameShared, namesAsked);
    if (!scene.whyNot.empty()) {
        return scene;
    }
    const RenderInfo& info = render.info;
    const bool fields = info.fieldRender != FALSE;
    Json json;
    json["width"] = render.width;
    json["height"] = render.height;
    json["firstFrame"] = 0;
    json["lastFrame"] = 0;
    json["fieldRender"] = fields;
    // The validator's frame before a render.
    const BMM_Color_64& frame = GuardedFrame::BACKGROUND;
    // The 16-bit channels are scaled to 0 to 1, 65535 giving 1.0. Top and bottom get the same
    // colour, which makes the background flat.
    const Json background = {frame.r / 65535.0, frame.g / 65535.0, frame.b / 65535.0};
    json["background"] = {{"top", background}, {"bottom", background}};
    json["camera"] = CameraJson(info);
    json["nodes"] = Json::array();
    // Every name gets a node in the same pose, so whichever name the filter looks up leads to the
    // same transform. With no names the list stays empty.
    for (const std::string& name : namesAsked) {
        json["nodes"].push_back(
            {{"name", name}, {"radius", NODE_RADIUS}, {"transform", MatrixJson(render.pose)}});
    }
    Json filter = {{"class", className}};
    if (render.loadsBlock && blockTaken) {
        filter["settings"] = HexFromBytes(render.block);
    }
    json["filters"] = Json::array({filter});
    scene.json = WithNumberListsOnOneLine(json.dump(2)) + "\n";
    scene.written = true;
    if (render.loadsBlock && !blockTaken) {
        scene.gaps.push_back("the block, which the filter refused: the scene gives it no "
                             "settings, and it keeps its defaults, as it did in the case");
    }
    // The scene has only frame 0, so its first field is at tick 0. A case without fields at times
    // 160 and 160 gets a gap naming them against 0 and 0.
    const TimeValue second = fields ? SecondFieldTime(0) : 0;
    if (info.renderTime[0] != 0 || info.renderTime[1] != second) {
        scene.gaps.push_back("the render times " + std::to_string(info.renderTime[0]) + " and " +
                             std::to_string(info.renderTime[1]) +
                             " ticks: the scene's frame 0 renders at 0 and " +
                             std::to_string(second));
    }
    if (namesAsked.empty()) {
        scene.gaps.push_back("no node: the filter asked for none by name");
    } else {
        // One call is enough for all the nodes, since they share a pose and so cover the same
        // pixel.
        const std::string painted = PaintedPixel(render);
        if (!painted.empty()) {
            scene.gaps.push_back(painted);
        }
    }
    if (namesCut) {
        scene.gaps.push_back("the nodes the filter asked for after the first " +
                             std::to_string(namesAsked.size()) + " names: the scene holds those " +
                             std::to_string(namesAsked.size()) +
                             ", and render finds no node of a later name");
    }
    return scene;
}
