/*
 * Runs the host program's render command and judges it by exit code, messages, files written and
 * pixels in the PNGs. Tests that change the scene start from the JSON printed by the scene
 * command, edit it and write it to a test folder. What the marker should look like is read from
 * the scene's own settings block, and where it should be is worked out in-process through Stage,
 * so a changed default scene moves the expectations along with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include "tests/support/PngPicture.h"

#include "tests/support/HostProgram.h"
#include "program/FrameFileName.h"
#include "program/SceneFile.h"
#include "program/Stage.h"
#include "standin/HostGeometry.h"
#include "tests/support/TarnelModule.h"

namespace {

// Plain ints, so that channels compare and print as numbers; the equality and the stream operator
// are what EXPECT_EQ needs to compare two pixels and show them.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& other) const { return r == other.r && g == other.g && b == other.b; }
};

std::ostream& operator<<(std::ostream& stream, const Rgb& c) {
    return stream << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A pixel of a picture, as the marker's colour is compared with it.
Rgb At(const PngPicture& picture, int x, int y) {
    const COLORREF c = picture.At(x, y);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The marker's colour as it reaches an 8-bit PNG: the filter truncates each component times
// 65535 to 16 bits, the host rounds 16 bits to 8.
int EightBitChannel(float component) {
    // For 0.5 the product 32767.5 is cut to 32767, and the next line gives (32767 * 255 + 32767) /
    // 65535 = 127. Rounding here instead would give 32768 and end at 128, one step off the
    // picture. The component must lie from 0 to 1.
    const unsigned sixteen = static_cast<unsigned>(component * 65535.0);
    return static_cast<int>((sixteen * 255u + 32767u) / 65535u);
}

// What the stored Tarnel block of a scene says, read in the block's own format.
struct MarkerSettings {
    std::string node;
    int size = 0;
    Rgb color{};
};

// The layout is the name from byte 4, a 32-bit size at 264 and three floats from 268, which end at
// byte 280. The block must have that length, and the name must end with a NUL inside its field,
// since the string is read up to it.
MarkerSettings ReadBlock(const std::vector<unsigned char>& block) {
    MarkerSettings settings;
    settings.node = std::string(reinterpret_cast<const char*>(&block[4]));
    std::int32_t size;
    // Copied byte by byte because the vector holds plain bytes, with no int or float object to
    // point at.
    std::memcpy(&size, &block[264], 4);
    settings.size = size;
    float rgb[3];
    std::memcpy(rgb, &block[268], 12);
    settings.color = {EightBitChannel(rgb[0]), EightBitChannel(rgb[1]), EightBitChannel(rgb[2])};
    return settings;
}

TEST(RenderCommand, RendersTheDefaultSceneWithTheMarkerOnTheMovingNodeInEveryFrame) {
    const std::string folder = FreshTestFolder("RenderDefaultScene");
    const std::string out = folder + "\\out";
    const HostRun written = RunHost({"scene"}, folder);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    SceneDescription scene;
    std::string problem;
    ASSERT_TRUE(ParseScene(written.out, "default scene", scene, problem)) << problem;
    ASSERT_EQ(scene.filters.size(), 1u);
    ASSERT_EQ(scene.filters[0].className, "Tarnel");
    ASSERT_EQ(scene.filters[0].settings.size(), 280u);
    const MarkerSettings marker = ReadBlock(scene.filters[0].settings);
    // A marker of more than two pixels has arms that reach beyond its centre, so the checks along
    // them mean something.
    ASSERT_GT(marker.size, 2);

    // No scene is named, so the host renders its default scene, the one parsed above from the
    // scene command's output.
    const HostRun run =
        RunHost({"render", "--out", out, "--plugins", TarnelModuleFolder()}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const int frames = scene.lastFrame - scene.firstFrame + 1;
    EXPECT_GE(frames, 10);
    // One line for each frame and one for the contact sheet.
    EXPECT_EQ(Lines(run.out).size(), static_cast<std::size_t>(frames + 1)) << run.out;

    std::vector<std::string> expectedFiles = {"contact-sheet.png"};
    for (int frame = scene.firstFrame; frame <= scene.lastFrame; ++frame) {
        expectedFiles.push_back(FrameFileName(frame));
    }
    std::vector<std::string> files = FilesIn(out);
    // Both lists are sorted, so the comparison doesn't depend on the order in which the folder is
    // read. It is exact: a missing file fails it, and so does a surplus one.
    std::sort(files.begin(), files.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(files, expectedFiles);

    // Where the node's disc is centred, worked out through the same render information the
    // filter is handed.
    Stage stage(scene);
    NodeImplementation* node = stage.Scene().GetNodeByName(marker.node.c_str());
    ASSERT_NE(node, nullptr) << marker.node;
    const auto look = std::find_if(stage.Looks().begin(), stage.Looks().end(),
                                   [&](const NodeLook& l) { return l.node == node; });
    ASSERT_GT(look->color.b, look->color.r); // a blue disc, told apart by its channels below
    ASSERT_GT(look->color.b, look->color.g);
    const int half = marker.size / 2;
    int firstColumn = 0;
    int lastColumn = 0;
    for (int frame = scene.firstFrame; frame <= scene.lastFrame; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // After sorting, "contact-sheet.png" is at index 0, because "c" comes before "f". The
        // frames follow in order, hence the 1 added to the index.
        const PngPicture png = ReadPng(out + "\\" + expectedFiles[frame - scene.firstFrame + 1]);
        ASSERT_EQ(png.width, scene.width);
        ASSERT_EQ(png.height, scene.height);
        RenderInfo info = stage.FrameInfo(frame);
        // Index 0 is the first entry of both the render times and the camera matrices; the node's
        // position and the camera have to be taken at the same moment.
        const Point3 camera = PointTimesMatrix(
            node->GetObjectTM(info.renderTime[0], nullptr).GetTrans(), info.worldToCam[0]);
        const Point2 screen = MapCamToScreen(info, camera);
        // Rounds to the nearest pixel with halves going up: 10.5 gives 11 and 20.49 gives 20. A
        // bare cast would cut both down, to 10 and 20.
        const int cx = static_cast<int>(std::floor(screen.x + 0.5));
        const int cy = static_cast<int>(std::floor(screen.y + 0.5));
        ASSERT_TRUE(cx >= 0 && cx < png.width && cy >= 0 && cy < png.height) << cx << ", " << cy;
        (frame == scene.firstFrame ? firstColumn : lastColumn) = cx;

        // Runs over exactly marker.size pixels. Size 5 gives -2 to 2; an even size such as 4 gives
        // -2 to 1, one pixel more to the left and top than to the right and bottom.
        for (int i = -half; i < marker.size - half; ++i) {
            // The centre is inside the picture, but an arm may reach past its edge; pixels out
            // there are skipped.
            if (cx + i >= 0 && cx + i < png.width) {
                EXPECT_EQ(At(png, cx + i, cy), marker.color) << "column " << cx + i;
            }
            if (cy + i >= 0 && cy + i < png.height) {
                EXPECT_EQ(At(png, cx, cy + i), marker.color) << "row " << cy + i;
            }
        }
        // Off the marker's arms, inside the disc: the disc itself.
        const int offset = static_cast<int>(look->radius / 2);
        const Rgb disc = At(png, cx + offset, cy + offset);
        EXPECT_GT(disc.b, disc.r) << disc;
        EXPECT_GT(disc.b, disc.g) << disc;
        EXPECT_FALSE(disc == marker.color);
    }
    EXPECT_GT(lastColumn - firstColumn, scene.width / 3) << "the node crosses the frame";

    const PngPicture sheet = ReadPng(out + "\\contact-sheet.png");
    // The sheet is as near to square as whole rows allow. Ten frames give a root of 3.16, so 4
    // columns, and (10 + 3) / 4 = 3 rows, the last one partly filled.
    const int columns = static_cast<int>(std::ceil(std::sqrt(frames)));
    const int rows = (frames + columns - 1) / columns;
    // Half-size thumbnails in rows, 8 pixels apart.
    EXPECT_EQ(sheet.width, 8 + columns * (scene.width / 2 + 8));
    EXPECT_EQ(sheet.height, 8 + rows * (scene.height / 2 + 8));
}

// Without --plugins the host loads the modules beside itself: the shipped TRNL.FLT.
TEST(RenderCommand, WithoutAPluginFolderUsesTheModulesBesideTheProgram) {
    const std::string folder = FreshTestFolder("RenderDefaultPluginFolder");
    const HostRun written = RunHost({"scene"}, folder);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    nlohmann::json root = nlohmann::json::parse(written.out);
    // One frame is enough here, as the test is about where the module is found.
    root["lastFrame"] = root["firstFrame"];
    const std::string path = folder + "\\scene.json";
    WriteFile(path, root.dump());
    SceneDescription scene;
    std::string problem;
    ASSERT_TRUE(ParseScene(root.dump(), path, scene, problem)) << problem;
    const MarkerSettings marker = ReadBlock(scene.filters[0].settings);

    const std::string out = folder + "\\out";
    const HostRun run = RunHost({"render", path, "--out", out}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const PngPicture png = ReadPng(out + "\\frame-p0000000.png");
    ASSERT_EQ(png.width, scene.width);
    int marked = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            marked += At(png, x, y) == marker.color ? 1 : 0;
        }
    }
    // Both arms whole, crossing in one pixel.
    EXPECT_EQ(marked, 2 * marker.size - 1);
}

// The classes come from the named plug-in folder alone, even with a module beside the program.
TEST(RenderCommand, FindsFilterClassesOnlyInThePluginFolder) {
    const std::string folder = FreshTestFolder("RenderPluginFolder");
    const std::string empty = folder + "\\plugins";
    const std::string missing = folder + "\\missing";
    // Only the first folder is created. The other stays absent, so the two cases tell a folder
    // without modules from one that can't be read.
    CreateDirectoryA(empty.c_str(), nullptr);
    struct Case {
        const char* what;
        std::string plugins;
        std::string message;
    };
    const Case cases[] = {
        {"an empty folder", empty, "render: filters[0]: unknown filter class \"Tarnel\""},
        {"no folder", missing,
         "unknown filter class \"Tarnel\" (plug-ins skipped in " + missing + ": " + missing +
             ": cannot read the folder (Windows error 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = folder + "\\out";
        const HostRun run = RunHost({"render", "--out", out, "--plugins", c.plugins}, folder);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message));
        // The unknown class has to be noticed before any picture is written.
        EXPECT_TRUE(FilesIn(out).empty());
    }
}

// The marked node stands in the camera's own plane, where no pixel is; another lies so far
// off the axis that its screen position is beyond any frame. Neither traps the host, and the
// host says on which frames the filter drew nothing.
TEST(RenderCommand, NodesWithoutAPixelRenderWithoutTheMarker) {
    const std::string folder = FreshTestFolder("RenderNodesWithoutAPixel");
    const HostRun written = RunHost({"scene"}, folder);
    ASSERT_EQ(written.exitCode, 0);
    nlohmann::json root = nlohmann::json::parse(written.out);
    // Two frames, so that the expected message has a range to name, 0-1.
    root["lastFrame"] = root["firstFrame"].get<int>() + 1;
    // A camera on the world's y axis has exact axes, so the node's depth is exactly 0.
    root["camera"]["position"] = {0, -170, 0};
    root["camera"]["target"] = {0, 0, 0};
    for (nlohmann::json& node : root["nodes"]) {
        if (node["name"] == "Sphere01") {
            // The node's y of -170 equals the camera's, which puts it in the camera plane, while x
            // and z keep it away from the camera's own position. The single key replaces the
            // node's movement.
            node["keys"] = {{{"frame", 0}, {"position", {10, -170, 5}}}};
        }
    }
    // 1e30 still fits in a float, but the screen position that follows from it is far beyond the
    // range of an int.
    root["nodes"].push_back(
        {{"name", "Far"}, {"keys", {{{"frame", 0}, {"position", {1e30, 0, 0}}}}}});
    const std::string path = folder + "\\scene.json";
    WriteFile(path, root.dump());
    SceneDescription scene;
    std::string problem;
    ASSERT_TRUE(ParseScene(root.dump(), path, scene, problem)) << problem;
    const MarkerSettings marker = ReadBlock(scene.filters[0].settings);
    // The test moved Sphere01, so it proves something only if the block marks that very node.
    ASSERT_EQ(marker.node, "Sphere01");

    const std::string out = folder + "\\out";
    const HostRun run =
        RunHost({"render", path, "--out", out, "--plugins", TarnelModuleFolder()}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "render: filters[0] (Tarnel) drew nothing on frames 0-1\n");
    // Two frames and the contact sheet: the pictures are written even though the filter drew
    // nothing.
    EXPECT_EQ(FilesIn(out).size(), 3u);
    const PngPicture png = ReadPng(out + "\\frame-p0000000.png");
    ASSERT_EQ(png.width, scene.width);
    int marked = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            marked += At(png, x, y) == marker.color ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, 0);
}

// Scenes each broken in one way, made from the default scene.
std::string Edited(const std::string& scene, void (*edit)(nlohmann::json&)) {
    nlohmann::json root = nlohmann::json::parse(scene);
    edit(root);
    return root.dump(2);
}

TEST(RenderCommand, ABrokenSceneFailsWithOneLineAndWritesNoFrame) {
    const std::string folder = FreshTestFolder("RenderBrokenScene");
    const HostRun written = RunHost({"scene"}, folder);
    ASSERT_EQ(written.exitCode, 0);
    const std::string good = written.out;
    struct Case {
        const char* what;
        std::string text; // empty: no scene file at all
        const char* message;
    };
    const Case cases[] = {
        {"missing file", "", "cannot open the scene file"},
        {"malformed JSON", good.substr(0, good.size() / 2), "not valid JSON"},
        {"bad frame size", Edited(good, [](nlohmann::json& s) { s["width"] = 0; }),
         "width: must be a whole number from 1 to 8192"},
        {"unknown class",
         Edited(good, [](nlohmann::json& s) { s["filters"][0]["class"] = "Tarnal"; }),
         "filters[0]: unknown filter class \"Tarnal\""},
        {"refused block (wrong tag)",
         Edited(good,
                [](nlohmann::json& s) {
                    // Two hex digits make one byte, so this changes just the first byte of the
                    // block and leaves its length at 280. The refusal then comes from the filter
                    // and not from the length check.
                    std::string hex = s["filters"][0]["settings"];
                    hex.replace(0, 2, "73");
                    s["filters"][0]["settings"] = hex;
                }),
         "filters[0]: filter class \"Tarnel\": the filter refused its stored settings"},
        {"block of another length",
         Edited(good,
                [](nlohmann::json& s) {
                    // Dropping the last two digits takes away one byte, 280 to 279, and leaves the
                    // text valid hex.
                    std::string hex = s["filters"][0]["settings"];
                    s["filters"][0]["settings"] = hex.substr(0, hex.size() - 2);
                }),
         "the stored settings are 279 bytes, the filter stores 280"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "\\scene.json";
        // The cases share one path. Without this the scene of an earlier case could stand in for
        // the one that should be missing.
        DeleteFileA(path.c_str());
        if (!c.text.empty()) {
            WriteFile(path, c.text);
        }
        const std::string out = folder + "\\out";
        const HostRun run =
            RunHost({"render", path, "--out", out, "--plugins", TarnelModuleFolder()}, folder);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message));
        // All cases share the output folder as well, so a file left by one of them would also fail
        // those after it.
        EXPECT_TRUE(FilesIn(out).empty());
    }
}

} // namespace
