// The scene target: bytes as a scene file's text through the program's scene reader. A scene
// it accepts lies inside every range the scene format documents, and each filter's block
// survives being written into the text, as setup writes it, and read again. A refusal is one
// line, starting with the file's name, without a control character.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "program/SceneText.h"
#include "program/SceneTextEdit.h"
#include "program/SettingsHex.h"
#include "support/Finding.h"
#include "tests/support/ControlCharacters.h"

namespace {

// Handed to ParseScene as the name of the text and looked for again at the front of each refusal,
// so both sides must use this one constant.
const std::string SOURCE = "scene.json";

// The bounds as the scene holds them: the nearest float to each.
const float MOST_COORDINATE = static_cast<float>(1e30);

void ExpectRefusal(const std::string& problem) {
    // Searching backwards from position 0 can match only at position 0, so this is a prefix test:
    // "scene.json: x" passes, while "in scene.json: x" does not.
    Expect(problem.rfind(SOURCE + ": ", 0) == 0, "a refusal without the file's name: " + problem);
    const std::size_t at = ControlCharacterAt(problem);
    Expect(at == std::string::npos,
           "a refusal with a control character at byte " + std::to_string(at) + ": " + problem);
}

// Nine significant digits tell any two floats apart, so a value just past a bound does not print
// as the bound itself. The longest result, such as -1.23456789e-308, fits the buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Both ends belong to the range. A NaN fails either comparison and so is a finding too; testing
// for "outside" instead would let it through.
void ExpectWithin(double value, double low, double high, const std::string& what) {
    Expect(value >= low && value <= high,
           what + " is " + Number(value) + ", outside " + Number(low) + " to " + Number(high));
}

// Unlike ExpectWithin, both ends are shut out, the upper one too: a field of view of exactly 0 or
// 180 degrees is a finding.
void ExpectAbove(double value, double low, double high, const std::string& what) {
    Expect(value > low && value < high,
           what + " is " + Number(value) + ", not between " + Number(low) + " and " + Number(high));
}

void ExpectCoordinates(const Point3& point, const std::string& what) {
    for (const float c : {point.x, point.y, point.z}) {
        // Float is compared with float. The float nearest to 1e30 lies slightly above 1e30, so a
        // coordinate of 1e30 held as a float would fail against the double.
        Expect(std::isfinite(c) && std::fabs(c) <= MOST_COORDINATE,
               what + " has a coordinate " + Number(c));
    }
}

// A matrix or mapping the filters are handed as it stands: finite floats, any size.
void ExpectFinite(const Matrix3& matrix, const std::string& what) {
    // The fourth row, the translation, is held to the same rule as the three axes, with no bound
    // on its size.
    for (int row = 0; row < 4; ++row) {
        const Point3 p = matrix.GetRow(row);
        for (const float c : {p.x, p.y, p.z}) {
            Expect(std::isfinite(c), what + " has a number " + Number(c));
        }
    }
}

void ExpectCameraMatrices(const CameraMatrices& given) {
    // Without byMatrix the camera stands by its position and target, which ExpectInsideRanges
    // checks instead.
    if (given.byMatrix) {
        for (int field = 0; field < 2; ++field) {
            const std::string at = field == 0 ? "camera." : "camera.secondField.";
            ExpectFinite(given.worldToCamera[field], at + "worldToCamera");
        }
        // cameraToWorld may be the inverse of a huge worldToCamera, which overflows: only a
        // given one is held to finite numbers, and the reader keeps none apart.
    }
    // Tested apart from byMatrix, so a screen mapping is checked however the camera itself was
    // placed.
    if (given.screenGiven) {
        for (const float c : {given.kx, given.ky, given.xc, given.yc}) {
            Expect(std::isfinite(c), "camera.screen has a number " + Number(c));
        }
    }
}

void ExpectColor(const Color& color, const std::string& what) {
    for (const float c : {color.r, color.g, color.b}) {
        ExpectWithin(c, 0.0, 1.0, what);
    }
}

void ExpectName(const std::string& name, const std::string& what) {
    // The search covers the string's whole length, so a NUL in the middle is found. An empty name
    // passes here; node names are tested for that separately.
    Expect(name.find('\0') == std::string::npos, what + " holds a NUL");
}

void ExpectInsideRanges(const SceneDescription& scene) {
    ExpectWithin(scene.width, 1, 8192, "width");
    ExpectWithin(scene.height, 1, 8192, "height");
    ExpectWithin(scene.firstFrame, -1000000, 1000000, "firstFrame");
    // The range counts both ends, so a scene has 1 to 10,000 frames: a firstFrame of 5 allows a
    // lastFrame from 5 to 10004.
    ExpectWithin(scene.lastFrame, scene.firstFrame, scene.firstFrame + 9999.0, "lastFrame");
    ExpectColor(scene.backgroundTop, "background.top");
    ExpectColor(scene.backgroundBottom, "background.bottom");
    Expect(scene.lens.projection == PROJECTION_PERSPECTIVE ||
               scene.lens.projection == PROJECTION_PARALLEL,
           "camera.projection");
    ExpectAbove(scene.lens.fieldOfViewDegrees, 0.0, 180.0, "camera.fieldOfView");
    ExpectAbove(scene.lens.parallelWidth, 0.0, 1e9, "camera.parallelWidth");
    ExpectCameraMatrices(scene.cameraMatrices);
    if (!scene.cameraMatrices.byMatrix) {
        ExpectCoordinates(scene.cameraPosition, "camera.position");
        ExpectCoordinates(scene.cameraTarget, "camera.target");
        const Point3& eye = scene.cameraPosition;
        const Point3& target = scene.cameraTarget;
        // One differing coordinate is enough, however small the difference. With none, the camera
        // would have no direction to look in.
        Expect(eye.x != target.x || eye.y != target.y || eye.z != target.z,
               "camera: position and target are one point");
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        const NodeDescription& node = scene.nodes[i];
        const std::string at = "nodes[" + std::to_string(i) + "]";
        Expect(!node.name.empty(), at + ".name is empty");
        ExpectName(node.name, at + ".name");
        // insert reports false in second when the name is already in the set. Names compare byte
        // for byte, so "Box" and "box" are two nodes.
        Expect(names.insert(node.name).second, at + ".name is a second node's");
        ExpectAbove(node.radius, 0.0, 1000.0, at + ".radius");
        ExpectColor(node.color, at + ".color");
        // Keys and a transform exclude each other, but a node may have neither.
        Expect(!node.hasTransform || node.keys.empty(), at + " has keys and a transform");
        if (node.hasTransform) {
            ExpectFinite(node.transform, at + ".transform");
        }
        // A fresh set for each node: two nodes may both have a key at frame 10, one node may not.
        // The order of the keys is not checked.
        std::set<int> frames;
        for (std::size_t k = 0; k < node.keys.size(); ++k) {
            const std::string key = at + ".keys[" + std::to_string(k) + "]";
            ExpectWithin(node.keys[k].frame, -1000000, 1000000, key + ".frame");
            Expect(frames.insert(node.keys[k].frame).second, key + ".frame is a second key's");
            ExpectCoordinates(node.keys[k].position, key + ".position");
        }
    }
    for (std::size_t i = 0; i < scene.filters.size(); ++i) {
        ExpectName(scene.filters[i].className, "filters[" + std::to_string(i) + "].class");
    }
}

bool SamePoint(const Point3& a, const Point3& b) {
    // Equality is exact, with no tolerance, because both scenes come through the same reader and
    // an edit elsewhere in the text must not move a number at all.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameMatrix(const Matrix3& a, const Matrix3& b) {
    for (int row = 0; row < 4; ++row) {
        if (!SamePoint(a.GetRow(row), b.GetRow(row))) {
            return false;
        }
    }
    return true;
}

// Every member is compared whatever the two flags say, so values that the text does not give must
// also come out alike from both readings.
bool SameCameraMatrices(const CameraMatrices& a, const CameraMatrices& b) {
    for (int field = 0; field < 2; ++field) {
        if (!SameMatrix(a.worldToCamera[field], b.worldToCamera[field]) ||
            !SameMatrix(a.cameraToWorld[field], b.cameraToWorld[field])) {
            return false;
        }
    }
    return a.byMatrix == b.byMatrix && a.screenGiven == b.screenGiven && a.kx == b.kx &&
           a.ky == b.ky && a.xc == b.xc && a.yc == b.yc;
}

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool SameNode(const NodeDescription& a, const NodeDescription& b) {
    // The key counts are compared before the loop below, which indexes b's keys by a's count.
    if (a.name != b.name || a.radius != b.radius || !SameColor(a.color, b.color) ||
        a.keys.size() != b.keys.size() || a.hasTransform != b.hasTransform ||
        !SameMatrix(a.transform, b.transform)) {
        return false;
    }
    for (std::size_t k = 0; k < a.keys.size(); ++k) {
        if (a.keys[k].frame != b.keys[k].frame ||
            !SamePoint(a.keys[k].position, b.keys[k].position)) {
            return false;
        }
    }
    return true;
}

// Everything but the settings of filters[stored], which the caller compares.
bool SameSceneBut(const SceneDescription& a, const SceneDescription& b, std::size_t stored) {
    // The node and filter counts are part of this test, so the loops after it can use one index
    // for both scenes.
    if (a.width != b.width || a.height != b.height || a.firstFrame != b.firstFrame ||
        a.lastFrame != b.lastFrame || a.fieldRender != b.fieldRender ||
        !SameColor(a.backgroundTop, b.backgroundTop) ||
        !SameColor(a.backgroundBottom, b.backgroundBottom) ||
        a.lens.projection != b.lens.projection ||
        a.lens.fieldOfViewDegrees != b.lens.fieldOfViewDegrees ||
        a.lens.parallelWidth != b.lens.parallelWidth ||
        !SamePoint(a.cameraPosition, b.cameraPosition) ||
        !SamePoint(a.cameraTarget, b.cameraTarget) ||
        !SameCameraMatrices(a.cameraMatrices, b.cameraMatrices) ||
        a.nodes.size() != b.nodes.size() || a.filters.size() != b.filters.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        if (!SameNode(a.nodes[i], b.nodes[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.filters.size(); ++i) {
        const FilterDescription& x = a.filters[i];
        const FilterDescription& y = b.filters[i];
        // The stored filter must still keep its class name. Its hasSettings is passed over along
        // with its bytes, since storing a block turns it from false to true where the filter had
        // none.
        if (x.className != y.className ||
            (i != stored && (x.hasSettings != y.hasSettings || x.settings != y.settings))) {
            return false;
        }
    }
    return true;
}

// Each block in hex and back, and written into the text as setup stores it and the text read
// again: the same block, in the same scene.
void ExpectBlocksSurvive(const std::string& text, const SceneDescription& scene) {
    // Each round edits the original text, not the previous round's result, so a difference found
    // belongs to storing this one block.
    for (std::size_t i = 0; i < scene.filters.size(); ++i) {
        const std::vector<unsigned char>& block = scene.filters[i].settings;
        const std::string at = "filters[" + std::to_string(i) + "]";
        std::vector<unsigned char> decoded;
        Expect(BytesFromHex(HexFromBytes(block), decoded) && decoded == block,
               at + ": the block's hex does not read back as the block");
        std::string edited;
        std::string problem;
        Expect(SceneTextWithSettings(text, i, block, edited, problem),
               at + ": the block cannot be stored: " + problem);
        // A new description for each reading, so nothing from an earlier round can pass for
        // something read now.
        SceneDescription again;
        Expect(ParseScene(edited, SOURCE, again, problem),
               at + ": the scene with its block stored is refused: " + problem);
        Expect(SameSceneBut(scene, again, i), at + ": the scene read again after storing its "
                                                   "block differs elsewhere");
        // SameSceneBut left out exactly these two members for filter i; here they are held to the
        // block that was stored.
        Expect(again.filters[i].hasSettings && again.filters[i].settings == block,
               at + ": the block read again differs");
    }
    // No filter past the last takes a block.
    const std::string past = "filters[" + std::to_string(scene.filters.size()) + "]";
    std::string edited;
    std::string problem;
    // The index is one past the end: filters[2] for two filters, filters[0] for none. The message
    // is compared whole and, unlike a ParseScene refusal, has no file name in front.
    Expect(!SceneTextWithSettings(text, scene.filters.size(), {}, edited, problem) &&
               problem == "there is no " + past + " in the scene's text",
           "a block stored into " + past + ": " + problem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and size, since the input has no terminating zero and may hold zero
    // bytes, which must reach the reader.
    const std::string text(reinterpret_cast<const char*>(data), size);
    SceneDescription scene;
    std::string problem;
    // A refusal is a normal outcome: its message is checked and the run ends, as there is no
    // accepted scene to examine.
    if (!ParseScene(text, SOURCE, scene, problem)) {
        ExpectRefusal(problem);
        return 0;
    }
    Expect(problem.empty(), "an accepted scene with a problem: " + problem);
    // Ranges come first: a finding aborts, so the storing and rereading below work only on a scene
    // already known to lie inside them.
    ExpectInsideRanges(scene);
    ExpectBlocksSurvive(text, scene);
    return 0;
}
