// A filter that hands the frame's PutPixels no pixels: the host refuses the call and goes on,
// and render names the filter and the frames on stderr, with exit code 0. The validator's
// fixture does it on frames wider than 64 only.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <windows.h>

#include "program/DefaultScene.h"
#include "standin/ExitCodes.h"
#include "tests/support/HostProgram.h"

namespace {

struct WidthCase {
    const char* name;
    int width;
    const char* err;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.name;
}

const WidthCase CASES[] = {
    {"Wide", 65,
     "render: filters[0] (Validator Fixture) handed PutPixels no pixels (a null pointer) on "
     "frames 5-6, which the host refused\n"
     "render: filters[0] (Validator Fixture) drew nothing on frames 5-6\n"},
    {"Narrow", 64, ""},
};

class RefusedPixels : public ::testing::TestWithParam<WidthCase> {};

TEST_P(RefusedPixels, AreNamedWithTheirFramesOnStderr) {
    const WidthCase& c = GetParam();
    const std::string folder = FreshTestFolder(std::string("RefusedPixels-") + c.name);
    const std::string plugins = folder + "\\plugins";
    const std::string fixture =
        TestProgramFolder() + "\\..\\validate-fixtures\\UnreadablePixelsOnWideFrames.flt";
    CreateDirectoryA(plugins.c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileA(fixture.c_str(), (plugins + "\\UnreadablePixelsOnWideFrames.flt").c_str(), FALSE))
        << fixture;
    nlohmann::json root = nlohmann::json::parse(DefaultSceneJson());
    root["width"] = c.width;
    root["height"] = 8;
    root["firstFrame"] = 5;
    root["lastFrame"] = 6;
    root["filters"] = {{{"class", "Validator Fixture"}}};
    const std::string scene = folder + "\\scene.json";
    WriteFile(scene, root.dump(2));

    const HostRun run =
        RunHost({"render", scene, "--out", folder + "\\out", "--plugins", plugins}, folder);
    EXPECT_EQ(run.exitCode, EXIT_DONE) << run.err;
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(FrameWidths, RefusedPixels, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
