// The marker lands where docs/scene-format.md says it does: scenes rendered by the host
// program through TRNL.FLT, against that page's formulas worked out here, in double precision,
// without any of the host's or the plug-in's code.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "program/SettingsHex.h"
#include "tests/support/HostProgram.h"
#include "tests/support/PngPicture.h"
#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

namespace {

using Json = nlohmann::json;

struct Vec {
    double x, y, z;
};

Vec Minus(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Unit(Vec a) {
    const double length = std::sqrt(Dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

struct Key {
    int frame;
    Vec position;
};

struct Camera {
    bool perspective;
    double fieldOfView;   // degrees
    double parallelWidth; // world units
    Vec eye, target;
};

// A scene of one node, marked by one Tarnel filter on one frame.
struct MarkedPixelCase {
    const char* name;
    int width, height;
    Camera camera;
    std::vector<Key> keys;
    int frame;
    int size;
};

std::ostream& operator<<(std::ostream& stream, const MarkedPixelCase& c) {
    return stream << c.name;
}

// Every step of the page's "Where the marker lands".
struct Worked {
    Vec position, back, right, up, camera;
    double scale = 0.0;
    double sx = 0.0, sy = 0.0;
    bool placed = false;
    long long nx = 0, ny = 0;
};

// Step 1: linear between keys, held beyond them.
Vec PositionAt(const std::vector<Key>& keys, int frame) {
    if (keys.empty()) {
        return {0, 0, 0};
    }
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.frame <= frame && (before == nullptr || key.frame > before->frame)) {
            before = &key;
        }
        if (key.frame >= frame && (after == nullptr || key.frame < after->frame)) {
            after = &key;
        }
    }
    if (before == nullptr) {
        return after->position;
    }
    if (after == nullptr || after->frame == before->frame) {
        return before->position;
    }
    const double amount =
        static_cast<double>(frame - before->frame) / (after->frame - before->frame);
    const Vec a = before->position;
    const Vec b = after->position;
    return {a.x + (b.x - a.x) * amount, a.y + (b.y - a.y) * amount, a.z + (b.z - a.z) * amount};
}

// Step 4: v + 0.5 truncated toward zero; nothing for what is not finite or not 32-bit.
bool WholePixel(double v, long long& n) {
    const double sum = std::trunc(v + 0.5);
    if (!std::isfinite(sum) || sum < -2147483648.0 || sum > 2147483647.0) {
        return false;
    }
    n = static_cast<long long>(sum);
    return true;
}

Worked WorkOut(const MarkedPixelCase& c) {
    const Camera& camera = c.camera;
    Worked w;
    w.position = PositionAt(c.keys, c.frame);
    w.back = Unit(Minus(camera.eye, camera.target));
    Vec right = Cross({0, 0, 1}, w.back);
    if (std::sqrt(Dot(right, right)) < 1e-6) {
        right = Cross({0, 1, 0}, w.back);
    }
    w.right = Unit(right);
    w.up = Cross(w.back, w.right);
    const Vec relative = Minus(w.position, camera.eye);
    w.camera = {Dot(relative, w.right), Dot(relative, w.up), Dot(relative, w.back)};
    const double pi = 3.14159265358979323846;
    if (camera.perspective) {
        w.scale = (c.width / 2.0) / std::tan(camera.fieldOfView / 2.0 * pi / 180.0);
        const double d = -w.camera.z;
        w.sx = c.width / 2.0 + w.scale * w.camera.x / d;
        w.sy = c.height / 2.0 - w.scale * w.camera.y / d;
    } else {
        w.scale = c.width / camera.parallelWidth;
        w.sx = c.width / 2.0 + w.scale * w.camera.x;
        w.sy = c.height / 2.0 - w.scale * w.camera.y;
    }
    w.placed = WholePixel(w.sx, w.nx) && WholePixel(w.sy, w.ny);
    return w;
}

using Pixels = std::set<std::pair<long long, long long>>;

// Step 6: the two arms, as far as they fall on the frame.
Pixels Arms(const MarkedPixelCase& c, const Worked& w) {
    Pixels pixels;
    if (!w.placed) {
        return pixels;
    }
    const long long h = c.size / 2;
    for (long long i = 0; i < c.size; ++i) {
        pixels.insert({w.nx - h + i, w.ny});
        pixels.insert({w.nx, w.ny - h + i});
    }
    for (auto pixel = pixels.begin(); pixel != pixels.end();) {
        const bool inside = pixel->first >= 0 && pixel->first < c.width && pixel->second >= 0 &&
                            pixel->second < c.height;
        pixel = inside ? std::next(pixel) : pixels.erase(pixel);
    }
    return pixels;
}

// How far a coordinate lies from the nearest edge between two pixels (a half).
double FromEdge(double v) {
    return std::fabs(v - std::floor(v) - 0.5);
}

Json Vector(Vec v) {
    return {v.x, v.y, v.z};
}

// The scene file of a case: one grey node, marked in pure red, which no other pixel is.
std::string SceneText(const MarkedPixelCase& c) {
    Json keys = Json::array();
    for (const Key& key : c.keys) {
        keys.push_back({{"frame", key.frame}, {"position", Vector(key.position)}});
    }
    SettingsBlock block = SettingsBlock::Tagged();
    block.SetName("Node");
    block.SetSize(c.size);
    block.SetColor(1.0f, 0.0f, 0.0f);
    const Camera& lens = c.camera;
    Json camera = {{"projection", lens.perspective ? "perspective" : "parallel"},
                   {"position", Vector(lens.eye)},
                   {"target", Vector(lens.target)}};
    camera[lens.perspective ? "fieldOfView" : "parallelWidth"] =
        lens.perspective ? lens.fieldOfView : lens.parallelWidth;
    const Json scene = {
        {"width", c.width},
        {"height", c.height},
        {"firstFrame", c.frame},
        {"lastFrame", c.frame},
        {"background", {{"top", {0.1, 0.1, 0.3}}, {"bottom", {0.1, 0.1, 0.3}}}},
        {"camera", camera},
        {"nodes", {{{"name", "Node"}, {"radius", 3}, {"color", {0.5, 0.5, 0.5}}, {"keys", keys}}}},
        {"filters",
         {{{"class", "Tarnel"},
           {"settings", HexFromBytes({block.bytes.begin(), block.bytes.end()})}}}},
    };
    return scene.dump(2);
}

// Renders the case through the host program and TRNL.FLT and compares the red pixels of its
// frame with the page's.
void ExpectMarkedAsTheDocumentSays(const MarkedPixelCase& c) {
    const Worked w = WorkOut(c);
    // Exactly on a half, with inputs the host holds exactly, or clear of one: the host's
    // floats then round as the exact formula does.
    for (const double v : {w.sx, w.sy}) {
        if (std::isfinite(v)) {
            ASSERT_TRUE(FromEdge(v) == 0.0 || FromEdge(v) > 1e-3)
                << v << " lies too near the edge of a pixel for this case to tell";
        }
    }
    const std::string folder = FreshTestFolder(std::string("MarkedPixel-") + c.name);
    const std::string scene = folder + "\\scene.json";
    const std::string out = folder + "\\out";
    WriteFile(scene, SceneText(c));
    const HostRun run =
        RunHost({"render", scene, "--out", out, "--plugins", TarnelModuleFolder()}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contains(run.err, "drew nothing"), !w.placed) << run.err;

    // The one frame, whatever the program names frames.
    std::string frameFile;
    for (const std::string& name : FilesIn(out)) {
        if (name.rfind("frame", 0) == 0) {
            frameFile = name;
        }
    }
    ASSERT_FALSE(frameFile.empty());
    const PngPicture png = ReadPng(out + "\\" + frameFile);
    ASSERT_EQ(png.width, c.width);
    ASSERT_EQ(png.height, c.height);
    Pixels red;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (png.At(x, y) == RGB(255, 0, 0)) {
                red.insert({x, y});
            }
        }
    }
    const Pixels expected = Arms(c, w);
    EXPECT_EQ(red, expected) << "the page puts the node at (" << w.sx << ", " << w.sy
                             << "), pixel (" << w.nx << ", " << w.ny << ")";
    // The cases are chosen so that the marker always shows, or shows nowhere.
    EXPECT_EQ(expected.empty(), !w.placed);
}

class MarkedPixel : public testing::TestWithParam<MarkedPixelCase> {};

TEST_P(MarkedPixel, IsTheOneTheSceneFormatPageGives) {
    ExpectMarkedAsTheDocumentSays(GetParam());
}

// Cameras on the world's y axis, the parallel one at one unit a pixel on a frame 64 wide, so
// that every step is exact in the host's floats too: the halves and the negative coordinates
// show as they are.
constexpr Vec FRONT = {0, -100, 0};
constexpr Vec ORIGIN = {0, 0, 0};
const Camera PARALLEL = {false, 45, 64, FRONT, ORIGIN};
const Camera PERSPECTIVE = {true, 90, 100, FRONT, ORIGIN};
const Camera ASKEW = {true, 50, 100, {40, -90, 30}, {0, 0, 5}};
const std::vector<Key> TWO_KEYS = {{-4, {-30, 10, 0}}, {6, {20, -15, 12}}};

const MarkedPixelCase CASES[] = {
    {"HalvesGoUp", 64, 48, PARALLEL, {{0, {0.5, 0, -0.5}}}, 0, 5},
    // -1.5 goes to -1: the horizontal arm ends in column 3.
    {"NegativeHalfTowardZero", 64, 48, PARALLEL, {{0, {-33.5, 0, 14}}}, 0, 9},
    // -1.4 goes to 0, -2.5 to -2: the vertical arm shows rows 0 to 2 of column 0.
    {"PixelZeroIsWide", 64, 48, PARALLEL, {{0, {-33.4, 0, 26.5}}}, 0, 9},
    // The target lands on (32.5, 24.5).
    {"OddSizeCentre", 65, 49, {false, 45, 65, FRONT, ORIGIN}, {}, 0, 7},
    {"ParallelAskew",
     100,
     80,
     {false, 45, 50, {30, -40, 25}, {5, 5, -5}},
     {{0, {3, -7, 2}}},
     0,
     11},
    {"ParallelInItsOwnPlane", 64, 48, PARALLEL, {{0, {3, -100, 2}}}, 0, 5},
    {"ParallelBehind", 64, 48, PARALLEL, {{0, {-3, -150, -2}}}, 0, 5},
    {"PerspectiveInFront", 64, 48, PERSPECTIVE, {{0, {-6, -90, 3}}}, 0, 5},
    // The same offsets behind the camera: mirrored through the centre.
    {"PerspectiveBehind", 64, 48, PERSPECTIVE, {{0, {-6, -110, 3}}}, 0, 5},
    {"PerspectiveInItsOwnPlane", 64, 48, PERSPECTIVE, {{0, {5, -100, 3}}}, 0, 5},
    {"LookingStraightDown", 80, 60, {true, 60, 100, {0, 0, 100}, ORIGIN}, {{0, {10, 20, 0}}}, 0, 7},
    {"BetweenKeys", 160, 120, ASKEW, TWO_KEYS, 1, 9},
    {"AfterTheLastKey", 160, 120, ASKEW, TWO_KEYS, 9, 9},
};

INSTANTIATE_TEST_SUITE_P(Scenes, MarkedPixel, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<MarkedPixelCase>& info) {
                             return std::string(info.param.name);
                         });

// The page itself, as a user reads it.
std::string ScenePage() {
    return ReadFile(TARNEL_SCENE_FORMAT_PAGE);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The worked example's table: each step's name and its value column.
std::vector<std::pair<std::string, std::string>> WorkedExampleRows(const std::string& page) {
    std::vector<std::pair<std::string, std::string>> rows;
    const std::size_t start = page.find("### A worked example");
    if (start == std::string::npos) {
        return rows;
    }
    std::istringstream lines(page.substr(start));
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("|", 0) != 0) {
            if (inTable) {
                break;
            }
            continue;
        }
        inTable = true;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) {
            cells.push_back(Trimmed(cell));
        }
        if (cells.size() == 3 && cells[0] != "step" && cells[0].rfind("---", 0) != 0) {
            rows.push_back({cells[0], cells[2]});
        }
    }
    return rows;
}

// The numbers of a text, with how many decimals each is given to.
std::vector<std::pair<double, int>> NumbersIn(const std::string& text) {
    std::vector<std::pair<double, int>> numbers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool sign = text[i] == '-' && i + 1 < text.size() &&
                          std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (!sign && !std::isdigit(static_cast<unsigned char>(text[i]))) {
            continue;
        }
        char* end = nullptr;
        const double value = std::strtod(text.c_str() + i, &end);
        const std::size_t length = static_cast<std::size_t>(end - (text.c_str() + i));
        const std::string written = text.substr(i, length);
        const std::size_t point = written.find('.');
        numbers.push_back(
            {value, point == std::string::npos ? 0 : static_cast<int>(written.size() - point - 1)});
        i += length - 1;
    }
    return numbers;
}

// The page's example scene, from its JSON (whose block is cut short, and not needed here).
MarkedPixelCase ExampleCase(const std::string& page, int frame, int size) {
    MarkedPixelCase c{"WorkedExample", 0, 0, {true, 45, 100, {}, {}}, {}, frame, size};
    const std::size_t section = page.find("## An example");
    const std::size_t begin = page.find("```json\n", section);
    const std::size_t end = page.find("\n```", begin + 1);
    if (section == std::string::npos || begin == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << "no example scene on the page";
        return c;
    }
    const Json scene = Json::parse(page.substr(begin + 8, end - begin - 8));
    const Json& camera = scene["camera"];
    const auto vec = [](const Json& v) {
        return Vec{v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
    };
    c.width = scene["width"].get<int>();
    c.height = scene["height"].get<int>();
    c.camera.perspective = camera["projection"] == "perspective";
    c.camera.fieldOfView = camera.value("fieldOfView", 45.0);
    c.camera.parallelWidth = camera.value("parallelWidth", 100.0);
    c.camera.eye = vec(camera["position"]);
    c.camera.target = vec(camera["target"]);
    for (const Json& node : scene["nodes"]) {
        if (node["name"] == "Sphere01") {
            for (const Json& key : node["keys"]) {
                c.keys.push_back({key["frame"].get<int>(), vec(key["position"])});
            }
        }
    }
    EXPECT_FALSE(c.keys.empty()) << "no Sphere01 in the example scene";
    return c;
}

// Each number of the page's table is the formula's, to the digits the page gives; then the
// example renders with its marker on exactly the pixels of the table.
TEST(MarkedPixel, TheWorkedExampleIsTheFormulasAndWhatTheModuleMarks) {
    const std::string page = ScenePage();
    ASSERT_FALSE(page.empty()) << TARNEL_SCENE_FORMAT_PAGE;
    const auto rows = WorkedExampleRows(page);
    std::map<std::string, std::vector<std::pair<double, int>>> table;
    for (const auto& row : rows) {
        table[row.first] = NumbersIn(row.second);
    }
    ASSERT_EQ(table["frame"].size(), 1u);
    ASSERT_EQ(table["size"].size(), 1u);
    const MarkedPixelCase c = ExampleCase(page, static_cast<int>(table["frame"][0].first),
                                          static_cast<int>(table["size"][0].first));
    const Worked w = WorkOut(c);
    ASSERT_TRUE(w.placed);
    const long long h = c.size / 2;
    const std::map<std::string, std::vector<double>> worked = {
        {"position", {w.position.x, w.position.y, w.position.z}},
        {"back", {w.back.x, w.back.y, w.back.z}},
        {"right", {w.right.x, w.right.y, w.right.z}},
        {"up", {w.up.x, w.up.y, w.up.z}},
        {"camera point", {w.camera.x, w.camera.y, w.camera.z}},
        {"scale", {w.scale}},
        {"screen", {w.sx, w.sy}},
        {"pixel", {static_cast<double>(w.nx), static_cast<double>(w.ny)}},
        {"arms",
         {static_cast<double>(w.nx - h), static_cast<double>(w.nx - h + c.size - 1),
          static_cast<double>(w.ny), static_cast<double>(w.ny - h),
          static_cast<double>(w.ny - h + c.size - 1), static_cast<double>(w.nx)}},
    };
    for (const auto& step : worked) {
        SCOPED_TRACE(step.first);
        const auto& given = table[step.first];
        ASSERT_EQ(given.size(), step.second.size()) << "the page's row of that step";
        for (std::size_t i = 0; i < given.size(); ++i) {
            const double unit = std::pow(10.0, -given[i].second);
            EXPECT_LE(std::fabs(given[i].first - step.second[i]), unit / 2 + 1e-12)
                << "the page gives " << given[i].first << ", the formula " << step.second[i];
        }
    }
    ExpectMarkedAsTheDocumentSays(c);
}

} // namespace
