/*
 * Turns a scene's JSON text into a SceneDescription, or into one line that says what is wrong and
 * where. ParseScene parses the text, has JsonKeyCheck go through it again for repeated keys, and
 * then lets ReadScene walk the tree from the outermost object down to the camera, nodes and
 * filters. The readers are handed a path such as "nodes[2].keys[0]" along with a value, and the
 * first fault throws a Problem that carries it. The result is built in a local scene and reaches
 * the caller only when the whole text has passed.
 */
#include "program/SceneText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "program/JsonKeyCheck.h"
#include "program/SettingsHex.h"
#include "standin/QuotedText.h"

namespace {

using Json = nlohmann::json;

// Limits that keep every later computation (times, pixel counts) inside its range, and every
// accepted scene inside what the 32-bit program can hold.
constexpr int MAX_FRAME_SIZE = 8192;
// Holds on both sides of zero, so the difference of two frame numbers is at most 2,000,000 and
// fits an int. FrameFileName counts on it too: a negative frame plus 1,000,000 must not fall below
// zero.
constexpr int MAX_FRAME_NUMBER = 1000000;
// Counts both ends: from frame 0 the longest run ends at frame 9999.
constexpr int MAX_FRAME_COUNT = 10000;

// Thrown inside this file only; ParseScene turns it into its one line.
struct Problem {
    // The path and the fault, without the source's name, which ParseScene puts in front.
    std::string text;
};

// An empty where stands for the outermost object, whose faults are told without a path. As this
// never returns, the readers can use a value straight after its check.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Problem{where.empty() ? what : where + ": " + what};
}

// Readers call this before they look up fields: it makes sure that the value is an object, and it
// turns a misspelt optional field into an error where the default would otherwise be kept in
// silence.
void AllowOnly(const Json& object, const std::string& where,
               std::initializer_list<const char*> names) {
    if (!object.is_object()) {
        Fail(where, "must be an object");
    }
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* name : names) {
            known = known || item.key() == name;
        }
        if (!known) {
            Fail(where, "unknown field " + QuotedText(item.key()));
        }
    }
}

// "nodes[1]" and "radius" give "nodes[1].radius"; an empty where and "width" give just "width".
std::string Path(const std::string& where, const char* name) {
    return where.empty() ? name : where + "." + name;
}

// The reference points into the parsed tree and lasts only as long as that does. A field given as
// null counts as present; the type check of whatever reads it then refuses it.
const Json& Required(const Json& object, const std::string& where, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        Fail(where, std::string("missing field \"") + name + "\"");
    }
    return *found;
}

// Both ends are allowed. The parser holds a number written with a point or an exponent as a float,
// so 640.0 is refused where 640 passes.
int WholeNumber(const Json& value, const std::string& what, int low, int high) {
    const std::string range =
        "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (!value.is_number_integer()) {
        Fail(what, range);
    }
    // Large positive numbers arrive unsigned; either way compared before any narrowing.
    if (value.is_number_unsigned()) {
        const unsigned long long number = value.get<unsigned long long>();
        // The callers' upper limits are all positive, so casting high keeps its value. The order
        // matters: once number is known to be at most high, its own cast to a signed type cannot
        // overflow.
        if (number > static_cast<unsigned long long>(high) ||
            static_cast<long long>(number) < low) {
            Fail(what, range);
        }
        return static_cast<int>(number);
    }
    // From the parser, numbers written with a minus sign arrive here.
    const long long number = value.get<long long>();
    if (number < low || number > high) {
        Fail(what, range);
    }
    return static_cast<int>(number);
}

double FiniteNumber(const Json& value, const std::string& what) {
    if (!value.is_number()) {
        Fail(what, "must be a number");
    }
    const double number = value.get<double>();
    // The bound lies far below the largest float, about 3.4e38, so callers may cast the result to
    // float without overflow.
    if (!std::isfinite(number) || std::fabs(number) > 1e30) {
        Fail(what, "must lie between -1e+30 and 1e+30");
    }
    return number;
}

// Both bounds are left out of the range: a field of view of 0 or 180 degrees is refused.
float NumberAbove(const Json& value, const std::string& what, double low, double high) {
    // Compared as the scene holds it: 179.99999999 is 180 as a float, and 1e-50 is 0.
    const float number = static_cast<float>(FiniteNumber(value, what));
    if (number <= low || number >= high) {
        std::ostringstream range;
        // A stream prints the bound 180 as "180", where std::to_string would give "180.000000".
        range << "must lie between " << low << " and " << high;
        Fail(what, range.str());
    }
    return number;
}

// A bad component is told under the path of the whole vector, without its index.
Point3 Vector(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 3) {
        Fail(what, "must be three numbers [x, y, z]");
    }
    return {static_cast<float>(FiniteNumber(value[0], what)),
            static_cast<float>(FiniteNumber(value[1], what)),
            static_cast<float>(FiniteNumber(value[2], what))};
}

// A number that the filter is handed as it stands: any finite 32-bit float, checked as the
// float the scene holds (3.5e38 would be infinite). A double beyond the largest float is
// rounded by hand: converting it is undefined in C++, whatever the hardware would give.
float FloatNumber(const Json& value, const std::string& what) {
    if (!value.is_number()) {
        Fail(what, "must be a number");
    }
    const double number = value.get<double>();
    const double largest = std::numeric_limits<float>::max();
    // Halfway between the largest float and the next power of two: from here on a double
    // rounds to infinity.
    const double infinite = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // Written as a negated "less than" so that a NaN, which compares false with everything, is
    // refused as well.
    if (!(std::fabs(number) < infinite)) {
        Fail(what, "must be a finite 32-bit float, from -3.4028235e+38 to 3.4028235e+38");
    }
    // Only values between the largest float and the halfway point get here. They become the
    // largest float with their own sign, which is what rounding to nearest gives.
    if (std::fabs(number) > largest) {
        return static_cast<float>(std::copysign(largest, number));
    }
    return static_cast<float>(number);
}

// The host's matrix: four rows of three numbers, the last one the translation.
Matrix3 MatrixValue(const Json& value, const std::string& what) {
    // The count of rows is checked before the loop indexes them. A fault inside a row names that
    // row, as in "nodes[0].transform[2]". The numbers go through FloatNumber, so they may pass the
    // 1e30 at which positions stop.
    if (!value.is_array() || value.size() != 4) {
        Fail(what, "must be four rows of three numbers");
    }
    Matrix3 matrix;
    for (int row = 0; row < 4; ++row) {
        const Json& numbers = value[static_cast<std::size_t>(row)];
        const std::string at = what + "[" + std::to_string(row) + "]";
        if (!numbers.is_array() || numbers.size() != 3) {
            Fail(at, "must be three numbers");
        }
        matrix.SetRow(row, {FloatNumber(numbers[0], at), FloatNumber(numbers[1], at),
                            FloatNumber(numbers[2], at)});
    }
    return matrix;
}

Color ColorValue(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 3) {
        Fail(what, "must be three numbers [red, green, blue] from 0 to 1");
    }
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const double channel = FiniteNumber(value[static_cast<std::size_t>(i)], what);
        // A channel outside 0 to 1 is refused, not clamped; both ends are allowed.
        if (channel < 0.0 || channel > 1.0) {
            Fail(what, "must be three numbers [red, green, blue] from 0 to 1");
        }
        channels[i] = static_cast<float>(channel);
    }
    return {channels[0], channels[1], channels[2]};
}

// Tested before get, which would throw the library's own exception, without the path of the field.
std::string Text(const Json& value, const std::string& what) {
    if (!value.is_string()) {
        Fail(what, "must be a text");
    }
    return value.get<std::string>();
}

// A text that the host or a plug-in receives as a zero-terminated one, where a NUL would end
// it early: "Box\u0000X" would name the node "Box".
std::string ZeroTerminatedText(const Json& value, const std::string& what) {
    std::string text = Text(value, what);
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        Fail(what, QuotedText(text) + " holds a NUL character (at byte " + std::to_string(nul) +
                       "); the host's names are zero-terminated texts");
    }
    return text;
}

// The projection must be given; the two sizes are optional and keep CameraLens's defaults. Each
// size given is checked whatever the projection, so a bad parallelWidth also stops a perspective
// scene.
CameraLens ReadLens(const Json& camera, const std::string& where) {
    CameraLens lens;
    const std::string projection =
        Text(Required(camera, where, "projection"), Path(where, "projection"));
    if (projection == "perspective") {
        lens.projection = PROJECTION_PERSPECTIVE;
    } else if (projection == "parallel") {
        lens.projection = PROJECTION_PARALLEL;
    } else {
        Fail(Path(where, "projection"), "must be \"perspective\" or \"parallel\"");
    }
    if (camera.contains("fieldOfView")) {
        lens.fieldOfViewDegrees =
            NumberAbove(camera["fieldOfView"], Path(where, "fieldOfView"), 0.0, 180.0);
    }
    if (camera.contains("parallelWidth")) {
        lens.parallelWidth =
            NumberAbove(camera["parallelWidth"], Path(where, "parallelWidth"), 0.0, 1e9);
    }
    return lens;
}

// The test of FiniteNumber, answered with a bool in place of a throw. The limits must stay the
// same in both: a looser one here would let keys through that the naming rules refuse.
bool InRange(const Json& value) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= 1e30;
}

// A key read without naming where it is, which costs more than the key itself when a node has
// a million; a key this refuses is read again by the rules that name its fault.
bool WellFormedKey(const Json& value, NodeKey& key) {
    // Exactly two members, both then found by name, leave no room for an unknown field, so
    // AllowOnly is not needed on this path.
    if (!value.is_object() || value.size() != 2) {
        return false;
    }
    const auto frame = value.find("frame");
    const auto position = value.find("position");
    if (frame == value.end() || position == value.end() || !frame->is_number_integer() ||
        !position->is_array() || position->size() != 3) {
        return false;
    }
    // An unsigned number past the limit becomes 1,000,001, which the range test below refuses.
    // Cast directly, 18446744073709551615 would turn into -1 and pass as a frame.
    const long long number = frame->is_number_unsigned()
                                 ? static_cast<long long>(std::min<unsigned long long>(
                                       frame->get<unsigned long long>(), MAX_FRAME_NUMBER + 1ull))
                                 : frame->get<long long>();
    const Json& p = *position;
    if (number < -MAX_FRAME_NUMBER || number > MAX_FRAME_NUMBER || !InRange(p[0]) ||
        !InRange(p[1]) || !InRange(p[2])) {
        return false;
    }
    // The key is written only after all tests have passed, so a refused key leaves the caller's
    // value as it was.
    key.frame = static_cast<int>(number);
    key.position = {static_cast<float>(p[0].get<double>()), static_cast<float>(p[1].get<double>()),
                    static_cast<float>(p[2].get<double>())};
    return true;
}

// Optional fields that are left out keep the defaults of NodeDescription. Without keys and without
// a transform the node stands at the world origin.
NodeDescription ReadNode(const Json& object, const std::string& where) {
    AllowOnly(object, where, {"name", "radius", "color", "keys", "transform"});
    NodeDescription node;
    node.name = ZeroTerminatedText(Required(object, where, "name"), Path(where, "name"));
    if (node.name.empty()) {
        Fail(Path(where, "name"), "must not be empty");
    }
    if (object.contains("radius")) {
        node.radius = NumberAbove(object["radius"], Path(where, "radius"), 0.0, 1000.0);
    }
    if (object.contains("color")) {
        node.color = ColorValue(object["color"], Path(where, "color"));
    }
    if (object.contains("transform")) {
        // The presence of the field counts, not its content: an empty list of keys beside a
        // transform is refused too.
        if (object.contains("keys")) {
            Fail(where, "gives both keys and a transform; a node takes one of them");
        }
        node.hasTransform = true;
        node.transform = MatrixValue(object["transform"], Path(where, "transform"));
    }
    if (object.contains("keys")) {
        const Json& keys = object["keys"];
        if (!keys.is_array()) {
            Fail(Path(where, "keys"), "must be a list");
        }
        node.keys.reserve(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            NodeKey key;
            // The path text is built only for a refused key. The rules below cover the same ground
            // as the quick tests, so such a key breaks one of them and the reading ends with its
            // fault named. A change to one set of rules needs the same change in the other.
            if (!WellFormedKey(keys[i], key)) {
                const std::string at = Path(where, "keys") + "[" + std::to_string(i) + "]";
                AllowOnly(keys[i], at, {"frame", "position"});
                key.frame = WholeNumber(Required(keys[i], at, "frame"), Path(at, "frame"),
                                        -MAX_FRAME_NUMBER, MAX_FRAME_NUMBER);
                key.position = Vector(Required(keys[i], at, "position"), Path(at, "position"));
            }
            node.keys.push_back(key);
        }
        // Sorted once, (frame, place in the file): the later of two keys at a frame is named.
        std::vector<std::pair<int, std::size_t>> order(node.keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = {node.keys[i].frame, i};
        }
        // Pairs compare by frame, then by place. Keys at frames 6, 0, 6 sort to (0,1), (6,0),
        // (6,2), so the fault names keys[2]. Only the pairs are sorted: node.keys keeps the file's
        // order, which need not ascend.
        std::sort(order.begin(), order.end());
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (order[i].first == order[i - 1].first) {
                Fail(Path(where, "keys") + "[" + std::to_string(order[i].second) + "]",
                     "a second key at frame " + std::to_string(order[i].first));
            }
        }
    }
    return node;
}

// Whether a plug-in offers the class is not asked here; that comes out when FilterChain::Build
// makes the filter.
FilterDescription ReadFilter(const Json& object, const std::string& where) {
    AllowOnly(object, where, {"class", "settings"});
    FilterDescription filter;
    filter.className = ZeroTerminatedText(Required(object, where, "class"), Path(where, "class"));
    if (object.contains("settings")) {
        // Records that the field was given, so that users need not judge by the size of the block.
        filter.hasSettings = true;
        const std::string hex = Text(object["settings"], Path(where, "settings"));
        if (!BytesFromHex(hex, filter.settings)) {
            Fail(Path(where, "settings"), "must be bytes in hex (two digits each)");
        }
    }
    return filter;
}

// A field's matrices: world-to-camera required, camera-to-world given or its inverse.
void ReadFieldMatrices(const Json& object, const std::string& where, Matrix3& worldToCamera,
                       Matrix3& cameraToWorld) {
    // Read first, because the inverse below is taken from it. A cameraToWorld that is given is
    // used as it stands and is not compared with worldToCamera.
    worldToCamera =
        MatrixValue(Required(object, where, "worldToCamera"), Path(where, "worldToCamera"));
    cameraToWorld = object.contains("cameraToWorld")
                        ? MatrixValue(object["cameraToWorld"], Path(where, "cameraToWorld"))
                        : InvertRigid(worldToCamera);
}

// Called only when worldToCamera is present. Position and target are refused beside it, since the
// matrix already places the camera and they would have no effect.
void ReadCameraMatrices(const Json& camera, SceneDescription& scene) {
    for (const char* name : {"position", "target"}) {
        if (camera.contains(name)) {
            Fail("camera", std::string("gives both worldToCamera and ") + name +
                               "; a camera takes its matrix or its position and target");
        }
    }
    CameraMatrices& matrices = scene.cameraMatrices;
    matrices.byMatrix = true;
    ReadFieldMatrices(camera, "camera", matrices.worldToCamera[0], matrices.cameraToWorld[0]);
    // The second field starts as a copy of the first, so both entries are filled even when the
    // scene gives no secondField.
    matrices.worldToCamera[1] = matrices.worldToCamera[0];
    matrices.cameraToWorld[1] = matrices.cameraToWorld[0];
    if (camera.contains("secondField")) {
        const Json& second = camera["secondField"];
        AllowOnly(second, "camera.secondField", {"worldToCamera", "cameraToWorld"});
        // A cameraToWorld left out here becomes the inverse of the second field's own
        // worldToCamera; the first field's matrix copied above is replaced in either case.
        ReadFieldMatrices(second, "camera.secondField", matrices.worldToCamera[1],
                          matrices.cameraToWorld[1]);
    }
}

// The lens and the screen mapping are read for both kinds of camera. After that the camera is
// placed either by its matrices or by position and target, never by a mix.
void ReadCamera(const Json& camera, SceneDescription& scene) {
    AllowOnly(camera, "camera",
              {"projection", "fieldOfView", "parallelWidth", "position", "target", "worldToCamera",
               "cameraToWorld", "secondField", "screen"});
    scene.lens = ReadLens(camera, "camera");
    if (camera.contains("screen")) {
        const Json& screen = camera["screen"];
        AllowOnly(screen, "camera.screen", {"kx", "ky", "xc", "yc"});
        CameraMatrices& matrices = scene.cameraMatrices;
        matrices.screenGiven = true;
        // Pairs each field with the place it fills, so that one loop requires all four: a screen
        // that gives only some of them is refused.
        const std::pair<const char*, float*> numbers[] = {
            {"kx", &matrices.kx}, {"ky", &matrices.ky}, {"xc", &matrices.xc}, {"yc", &matrices.yc}};
        for (const auto& number : numbers) {
            *number.second = FloatNumber(Required(screen, "camera.screen", number.first),
                                         Path("camera.screen", number.first));
        }
    }
    if (camera.contains("worldToCamera")) {
        ReadCameraMatrices(camera, scene);
        // The scene's cameraPosition and cameraTarget keep their defaults here; byMatrix tells
        // that the matrices count in their place.
        return;
    }
    // These two only add to a worldToCamera. Without one they would be dropped unseen, so they are
    // refused.
    for (const char* name : {"cameraToWorld", "secondField"}) {
        if (camera.contains(name)) {
            Fail("camera", std::string("gives ") + name + " without worldToCamera");
        }
    }
    scene.cameraPosition = Vector(Required(camera, "camera", "position"), "camera.position");
    scene.cameraTarget = Vector(Required(camera, "camera", "target"), "camera.target");
    const Point3 eye = scene.cameraPosition;
    const Point3 target = scene.cameraTarget;
    // Compared as the floats that the scene holds: x values of 1 and 1.00000001 are equal here.
    // With equal points there is no direction to look in.
    if (eye.x == target.x && eye.y == target.y && eye.z == target.z) {
        Fail("camera", "position and target are the same point: the camera looks nowhere");
    }
}

// Fields are read in a fixed order and the first fault ends it, so a text with several faults has
// one named, by this order and not by their order in the text.
void ReadScene(const Json& root, SceneDescription& scene) {
    AllowOnly(root, "",
              {"width", "height", "firstFrame", "lastFrame", "fieldRender", "background", "camera",
               "nodes", "filters"});
    scene.width = WholeNumber(Required(root, "", "width"), "width", 1, MAX_FRAME_SIZE);
    scene.height = WholeNumber(Required(root, "", "height"), "height", 1, MAX_FRAME_SIZE);
    scene.firstFrame = WholeNumber(Required(root, "", "firstFrame"), "firstFrame",
                                   -MAX_FRAME_NUMBER, MAX_FRAME_NUMBER);
    scene.lastFrame = WholeNumber(Required(root, "", "lastFrame"), "lastFrame", -MAX_FRAME_NUMBER,
                                  MAX_FRAME_NUMBER);
    // With firstFrame 0, lastFrame 9999 passes and 10000 is refused. Both numbers are already
    // within a million of zero, so the subtraction cannot overflow.
    if (scene.lastFrame < scene.firstFrame ||
        scene.lastFrame - scene.firstFrame >= MAX_FRAME_COUNT) {
        Fail("lastFrame",
             "must be from firstFrame to firstFrame + " + std::to_string(MAX_FRAME_COUNT - 1));
    }
    if (root.contains("fieldRender")) {
        if (!root["fieldRender"].is_boolean()) {
            Fail("fieldRender", "must be true or false");
        }
        scene.fieldRender = root["fieldRender"].get<bool>();
    }
    if (root.contains("background")) {
        const Json& background = root["background"];
        AllowOnly(background, "background", {"top", "bottom"});
        scene.backgroundTop =
            ColorValue(Required(background, "background", "top"), "background.top");
        scene.backgroundBottom =
            ColorValue(Required(background, "background", "bottom"), "background.bottom");
    }
    ReadCamera(Required(root, "", "camera"), scene);

    if (root.contains("nodes")) {
        const Json& nodes = root["nodes"];
        if (!nodes.is_array()) {
            Fail("nodes", "must be a list");
        }
        // Names are compared byte for byte: "Box01" and "box01" are two nodes.
        std::set<std::string> names;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string at = "nodes[" + std::to_string(i) + "]";
            NodeDescription node = ReadNode(nodes[i], at);
            // The insertion both tests and records the name. It must come before the move below,
            // which takes the name out of node.
            if (!names.insert(node.name).second) {
                Fail(at, "a second node named " + QuotedText(node.name));
            }
            // Moved, as a node may hold a very long list of keys.
            scene.nodes.push_back(std::move(node));
        }
    }
    if (root.contains("filters")) {
        const Json& filters = root["filters"];
        if (!filters.is_array()) {
            Fail("filters", "must be a list");
        }
        for (std::size_t i = 0; i < filters.size(); ++i) {
            // The list's order is kept, and it is the order in which FilterChain runs the filters.
            // Unlike node names, a class may appear more than once.
            scene.filters.push_back(ReadFilter(filters[i], "filters[" + std::to_string(i) + "]"));
        }
    }
}

} // namespace

// On false, problem holds one line that begins with source, and scene is left unchanged.
bool ParseScene(const std::string& text, const std::string& source, SceneDescription& scene,
                std::string& problem) {
    // The outer try covers parsing, the key check and reading alike. std::bad_alloc is not a
    // Json::exception, so it passes the inner handlers and ends up in the last one.
    try {
        Json root;
        try {
            root = Json::parse(text);
        } catch (const Json::exception& error) {
            // The parser's message quotes the text it read last, which may hold any byte.
            problem = source + ": not valid JSON (" + EscapedText(error.what()) + ")";
            return false;
        }
        std::string where;
        std::string key;
        // Comes after the parse, so a syntax error has already been told and this pass meets only
        // valid JSON. The tree in root cannot show a repeated key, since it holds one value for
        // each.
        if (JsonKeyCheck::FindDuplicate(text, where, key)) {
            problem = source + ": " + (where.empty() ? "" : where + ": ") + "the field " +
                      QuotedText(key) + " is given twice";
            return false;
        }
        // A fresh scene, so that fields left out get their defaults and nothing from the caller's
        // earlier scene mixes in.
        SceneDescription read;
        try {
            ReadScene(root, read);
        } catch (const Problem& error) {
            problem = source + ": " + error.text;
            return false;
        } catch (const Json::exception& error) {
            problem = source + ": " + EscapedText(error.what());
            return false;
        }
        scene = std::move(read);
        return true;
    } catch (const std::bad_alloc&) {
        problem = source + ": out of memory reading the scene";
        return false;
    }
}
