#include <gtest/gtest.h>

#include "HostProcess.h"
#include "program/DefaultScene.h"
#include "program/SceneFile.h"

namespace {

TEST(SceneFile, AWrittenSceneReadsBackAsTheSameScene) {
    SceneDescription scene;
    std::string problem;
    ASSERT_TRUE(ParseScene(DefaultSceneJson(), "default scene", scene, problem)) << problem;
    const std::string written = SceneToJson(scene);
    SceneDescription again;
    ASSERT_TRUE(ParseScene(written, "written scene", again, problem)) << problem;
    EXPECT_EQ(SceneToJson(again), written);
    ASSERT_EQ(again.filters.size(), scene.filters.size());
    EXPECT_EQ(again.filters[0].settings, scene.filters[0].settings);
    ASSERT_EQ(again.nodes.size(), scene.nodes.size());
    EXPECT_EQ(again.nodes.back().keys.size(), scene.nodes.back().keys.size());
    EXPECT_FLOAT_EQ(again.nodes.back().keys[1].position.z, scene.nodes.back().keys[1].position.z);
}

std::string Scene(const std::string& extra, const std::string& nodes = "[]") {
    return R"({ "width": 64, "height": 48, "firstFrame": 0, "lastFrame": 2,
               "camera": { "projection": "perspective", "position": [0, -10, 0],
                           "target": [0, 0, 0] }, "nodes": )" +
           nodes + extra + "}";
}

TEST(SceneFile, NamesWhatIsWrongInOneLine) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {Scene(""), nullptr},
        {Scene(R"(, "colour": 1)"), "unknown field \"colour\""},
        {Scene("").substr(0, 60), "not valid JSON"},
        {R"({ "width": 64 })", "missing field \"height\""},
        {Scene("", R"([{ "name": "A" }, { "name": "A" }])"), "nodes[1]: a second node named \"A\""},
        {Scene("", R"([{ "name": "A", "keys": [{ "frame": 1, "position": [0, 0, 0] },
                                               { "frame": 1, "position": [1, 0, 0] }] }])"),
         "nodes[0].keys[1]: a second key at frame 1"},
        {Scene("", R"([{ "name": "A", "color": [0, 1.5, 0] }])"), "nodes[0].color"},
        {Scene("", R"([{ "name": "A", "keys": [{ "frame": 0, "position": [0, 0] }] }])"),
         "nodes[0].keys[0].position: must be three numbers"},
        {Scene(R"(, "filters": [{ "class": "Tarnel", "settings": "72 5" }])"),
         "filters[0].settings: must be bytes in hex"},
        {Scene(R"(, "filters": [{ "class": "Tarnel", "settings": "7g" }])"),
         "filters[0].settings: must be bytes in hex"},
        {Scene(R"(, "filters": [{ "settings": "00" }])"), "filters[0]: missing field \"class\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneDescription scene;
        std::string problem;
        const bool read = ParseScene(c.text, "test.json", scene, problem);
        if (c.message == nullptr) {
            EXPECT_TRUE(read) << problem;
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(problem.rfind("test.json: ", 0), 0u) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        EXPECT_TRUE(Contains(problem, c.message));
    }
}

TEST(SceneFile, NumbersOutsideTheirRangeAreRefusedBeforeAnyUse) {
    const std::string fields[][2] = {
        {"width", "10000000000"}, {"width", "-5"},      {"height", "8193"},
        {"width", "64.5"},        {"lastFrame", "-1"},  {"firstFrame", "-2000000"},
        {"lastFrame", "20000"},   {"fieldRender", "1"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field[0] + " = " + field[1]);
        SceneDescription scene;
        std::string problem;
        EXPECT_FALSE(
            ParseScene(Scene(", \"" + field[0] + "\": " + field[1]), "test.json", scene, problem));
        EXPECT_TRUE(Contains(problem, "test.json: " + field[0] + ": must"));
    }
}

} // namespace
