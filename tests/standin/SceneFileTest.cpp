/*
 * Builds scene descriptions as JSON text and checks what the program makes of them: which it
 * accepts, how it words a refusal, and which numbers reach the filters. Small helpers supply a
 * sound scene, and a case alters one part of it, so a refusal can be laid to that part. ParseScene
 * either fills a SceneDescription or returns false with a problem that begins with the name passed
 * in, here test.json. One test goes further and hands the parsed scene to a Stage, then reads the
 * RenderInfo of a frame back. Storing a filter's settings block is tested on the text itself,
 * through SceneTextWithSettings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ControlCharacters.h"
#include "tests/support/HostProgram.h"
#include "program/SceneFile.h"
#include "program/SceneTextEdit.h"
#include "program/Stage.h"

namespace {

// Only the block changes: numbers keep their kind, fields left out stay out, the order stays.
TEST(SceneFile, StoringABlockChangesNothingElseInTheText) {
    // The text mixes whole numbers (45) with decimals (0.5, 12.0) and has a first filter without
    // settings, so a rewrite that turned 45 into 45.0 or filled in missing fields would show.
    const std::string text = R"({ "width": 64, "height": 48, "firstFrame": 0, "lastFrame": 2,
        "camera": { "projection": "perspective", "fieldOfView": 45, "position": [0, -10, 0.5],
                    "target": [0, 0, 0] },
        "nodes": [{ "name": "A", "radius": 12.0 }],
        "filters": [{ "class": "Other" }, { "class": "Tarnel", "settings": "00" }] })";
    // Five bytes are one more than a group of four, so the expected text "7253991d 01" shows both
    // the grouping and the short last group.
    const std::vector<unsigned char> block = {0x72, 0x53, 0x99, 0x1d, 0x01};
    std::string edited;
    std::string problem;
    ASSERT_TRUE(SceneTextWithSettings(text, 1, block, edited, problem)) << problem;
    // ordered_json keeps the fields in the order of the text. Plain json sorts them by name, and a
    // changed order would go unnoticed in the dumps below.
    nlohmann::ordered_json before = nlohmann::ordered_json::parse(text);
    nlohmann::ordered_json after = nlohmann::ordered_json::parse(edited);
    EXPECT_EQ(after["filters"][1]["settings"], "7253991d 01");
    // With the old settings put back, the two dumps must match to the last character: 12.0 and 12
    // dump differently, so the kind of a number is compared too.
    after["filters"][1]["settings"] = "00";
    EXPECT_EQ(after.dump(), before.dump());
    // These two look at the edited text itself, since a dump has its own spacing and can't tell
    // how the file spells a field.
    EXPECT_TRUE(Contains(edited, "\"fieldOfView\": 45,"));
    EXPECT_TRUE(Contains(edited, "\"radius\": 12.0"));

    // The scene has filters 0 and 1, so index 2 is the first one past the end.
    EXPECT_FALSE(SceneTextWithSettings(text, 2, block, edited, problem));
    EXPECT_TRUE(Contains(problem, "no filters[2]"));
}

// A complete scene that ParseScene accepts when extra is empty. The text in extra goes in after
// the nodes, at the top level, so it must start with a comma; nodes must be a whole JSON array.
std::string Scene(const std::string& extra, const std::string& nodes = "[]") {
    return R"({ "width": 64, "height": 48, "firstFrame": 0, "lastFrame": 2,
               "camera": { "projection": "perspective", "position": [0, -10, 0],
                           "target": [0, 0, 0] }, "nodes": )" +
           nodes + extra + "}";
}

// Two nodes of one name, written as JSON text.
std::string TwoNodesNamed(const std::string& name) {
    // The name is pasted in unescaped. A raw literal such as A\nB therefore reaches the parser as
    // a JSON escape, and only the parsed name holds the line break.
    return Scene("", R"([{ "name": ")" + name + R"(" }, { "name": ")" + name + R"(" }])");
}

TEST(SceneFile, NamesWhatIsWrongInOneLine) {
    // A null message marks a scene that must be accepted; otherwise it is a part of the expected
    // problem.
    struct Case {
        std::string text;
        const char* message;
    };
    // The cut at 60 characters falls right after the 2 of lastFrame, so the object is never
    // closed. A second "width" is given through extra, because Scene already holds one. The field
    // x\ty is itself unknown, yet the expected message is about the repeated "k" inside it:
    // repeated fields are reported ahead of unknown ones. Byte positions count from 0, so the NUL
    // after "Box" is at byte 3.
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
        {Scene(R"(, "width": 65)"), "test.json: the field \"width\" is given twice"},
        {Scene("", R"([{ "name": "A" }, { "name": "B", "keys": [{ "frame": 0, "frame": 1 }] }])"),
         "test.json: nodes[1].keys[0]: the field \"frame\" is given twice"},
        {R"({ "width": 64, "height": 48, "firstFrame": 0, "lastFrame": 2,
              "camera": { "projection": "parallel", "position": [1, 2, 3], "target": [1, 2, 3] } })",
         "camera: position and target are the same point"},
        // The host would see the first name as "Box", the second one's.
        {Scene("", R"([{ "name": "Box\u0000X" }, { "name": "Box" }])"),
         "nodes[0].name: \"Box\\u0000X\" holds a NUL character (at byte 3)"},
        {Scene(R"(, "filters": [{ "class": "Tarnel\u0000" }])"),
         "filters[0].class: \"Tarnel\\u0000\" holds a NUL character (at byte 6)"},
        // Text from the file is quoted with its control characters escaped.
        {Scene(R"(, "a\nb": 0)"), "unknown field \"a\\nb\""},
        {Scene(R"(, "\u0000": 0)"), "unknown field \"\\u0000\""},
        {TwoNodesNamed(R"(A\nB)"), "nodes[1]: a second node named \"A\\nB\""},
        {TwoNodesNamed(R"(A\"\\\r\u001f\u007f\u009b\u2028B)"),
         "a second node named \"A\\\"\\\\\\r\\u001f\\u007f\\u009b\\u2028B\""},
        // Letters of any language stay as they are.
        {TwoNodesNamed(R"(Stra\u00dfe)"), "a second node named \"Stra\u00dfe\""},
        {Scene(R"(, "a\u0000b": 1, "a\u0000b": 2)"),
         "test.json: the field \"a\\u0000b\" is given twice"},
        {Scene(R"(, "x\ty": { "k": 1, "k": 2 })"),
         "test.json: x\\ty: the field \"k\" is given twice"},
        // The JSON parser's own message quotes the bytes it read last, raw.
        {"{ \"width\": \"\xE2\x80\xA9", "not valid JSON"},
        {"{ \"a\": \x7F }", "not valid JSON"},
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
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(problem.rfind("test.json: ", 0), 0u) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        // A line break is not the only character that can spoil a one-line message; the last two
        // cases make the JSON parser complain about text with raw control characters in it.
        EXPECT_EQ(ControlCharacterAt(problem), std::string::npos) << problem;
        EXPECT_TRUE(Contains(problem, c.message));
    }
}

TEST(SceneFile, NumbersOutsideTheirRangeAreRefusedBeforeAnyUse) {
    // Besides numbers too large or too small, there is one that is not whole (64.5), a last frame
    // before the first (-1 against 0), and a number where fieldRender takes a truth value.
    const std::string fields[][2] = {
        {"width", "10000000000"}, {"width", "-5"},      {"height", "8193"},
        {"width", "64.5"},        {"lastFrame", "-1"},  {"firstFrame", "-2000000"},
        {"lastFrame", "20000"},   {"fieldRender", "1"},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field[0] + " = " + field[1]);
        SceneDescription scene;
        std::string problem;
        nlohmann::json root = nlohmann::json::parse(Scene(""));
        // Assigning through root replaces the value that Scene wrote, or adds the field where
        // Scene has none, so the text never gives a field twice and the range check is what
        // refuses it.
        root[field[0]] = nlohmann::json::parse(field[1]);
        EXPECT_FALSE(ParseScene(root.dump(), "test.json", scene, problem));
        EXPECT_TRUE(Contains(problem, "test.json: " + field[0] + ": must"));
    }
}

// A number is held as a float: one inside its range in the file may round onto a limit there,
// and a field of view of 180 or a radius of 0 is then what the renderer would get.
TEST(SceneFile, NumbersThatRoundOntoALimitAreRefused) {
    struct Case {
        const char* object;
        const char* field;
        const char* value;
        const char* nodes;
    };
    // Floats just below 180 lie about 0.000015 apart, so 179.99999999 becomes 180. Near 1000000000
    // they lie 64 apart, so 999999999.99 becomes 1000000000. 1e-50 and 1e-60 are far below the
    // smallest float above 0 and become 0.
    const Case cases[] = {
        {"camera", "fieldOfView", "179.99999999", "[]"},
        {"camera", "fieldOfView", "1e-50", "[]"},
        {"camera", "parallelWidth", "999999999.99", "[]"},
        {"nodes[0]", "radius", "999.99999999", R"([{ "name": "A" }])"},
        {"nodes[0]", "radius", "1e-60", R"([{ "name": "A" }])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.field + " = " + c.value);
        nlohmann::json root = nlohmann::json::parse(Scene("", c.nodes));
        // A reference, so the assignment below changes root itself. The node cases bring their own
        // node, as nodes[0] must exist to take the radius.
        nlohmann::json& object =
            std::string(c.object) == "camera" ? root["camera"] : root["nodes"][0];
        // The value is held as a double and dumped with enough digits to read back the same, so
        // the rounding to a float is left to ParseScene.
        object[c.field] = nlohmann::json::parse(c.value);
        SceneDescription scene;
        std::string problem;
        EXPECT_FALSE(ParseScene(root.dump(), "test.json", scene, problem));
        EXPECT_TRUE(Contains(problem, std::string("test.json: ") + c.object + "." + c.field +
                                          ": must lie between"))
            << problem;
    }
}

// A scene whose camera has the fields given, in place of position and target.
std::string CameraScene(const std::string& camera, const std::string& nodes = "[]") {
    // The camera text follows a comma and is closed by a brace, so it must hold at least one field
    // and end without a comma. First and last frame are both 0, which leaves a single frame.
    return R"({ "width": 64, "height": 48, "firstFrame": 0, "lastFrame": 0,
               "camera": { "projection": "parallel", )" +
           camera + R"( }, "nodes": )" + nodes + "}";
}

// A quarter turn about z, then a move: three rows for the axes and a fourth for the translation.
// The point (1, 0, 0) goes to (0, 1, 0) + (5, -6, 7) = (5, -5, 7).
const char* const TURNED = "[[0, 1, 0], [-1, 0, 0], [0, 0, 1], [5, -6, 7]]";

// Compares exactly, without a tolerance, as the numbers must arrive unrounded. 0 and -0 count as
// equal; a NaN equals nothing, so a matrix holding one never matches.
bool SameMatrix(const Matrix3& a, const Matrix3& b) {
    for (int row = 0; row < 4; ++row) {
        const Point3 p = a.GetRow(row);
        const Point3 q = b.GetRow(row);
        if (p.x != q.x || p.y != q.y || p.z != q.z) {
            return false;
        }
    }
    return true;
}

Matrix3 Rows(Point3 r0, Point3 r1, Point3 r2, Point3 r3) {
    Matrix3 matrix;
    matrix.SetRow(0, r0);
    matrix.SetRow(1, r1);
    matrix.SetRow(2, r2);
    matrix.SetRow(3, r3);
    return matrix;
}

// A camera given by its matrices and mapping reaches the filters as the file gives it, each
// number as the float it names; what is left out follows from what is given.
TEST(SceneFile, ACameraGivenByItsMatricesReachesTheFiltersAsGiven) {
    const Matrix3 turned = Rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, -6, 7});
    // Worked out by hand: the turn is transposed, and the translation is (5, -6, 7) put through
    // that transposed turn and negated. This gives -(-6, -5, 7) = (6, 5, -7).
    const Matrix3 inverse = Rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {6, 5, -7});
    // No real camera: one row is all zeros and others reach the largest float. Any tidying on the
    // way, such as scaling the rows to unit length, would change the numbers and fail the
    // comparison.
    const Matrix3 odd = Rows({1e-30f, -2.5f, 3.4028235e38f}, {0, 0, 0}, {-3.4028235e38f, 1, 2},
                             {1e30f, 0.1f, -0.1f});
    struct Case {
        std::string camera;
        Matrix3 worldToCam[2];
        Matrix3 camToWorld[2];
        float kx, ky, xc, yc;
    };
    // The same numbers as in odd, spelled for the file; the two must be changed together.
    const std::string oddText =
        "[[1e-30, -2.5, 3.4028235e38], [0, 0, 0], [-3.4028235e38, 1, 2], [1e30, 0.1, -0.1]]";
    // In the first case the second field repeats the first, and the inverses are computed. In the
    // second case the cameraToWorld given is no inverse of worldToCamera and must still come
    // through untouched, while the second field, which gives none, gets the inverse of its own
    // matrix and not the first field's.
    const Case cases[] = {
        // The rest from the lens and the frame: 64 pixels across 100 world units.
        {std::string(R"("worldToCamera": )") + TURNED,
         {turned, turned},
         {inverse, inverse},
         0.64f,
         0.64f,
         32.0f,
         24.0f},
        {std::string(R"("worldToCamera": )") + TURNED + R"(, "cameraToWorld": )" + oddText +
             R"(, "secondField": { "worldToCamera": )" + oddText +
             R"( }, "screen": { "kx": -1e30, "ky": 0, "xc": 1e-38, "yc": -3.4028235e38 })",
         {turned, odd},
         {odd, InvertRigid(odd)},
         -1e30f,
         0.0f,
         1e-38f,
         -3.4028235e38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        SceneDescription scene;
        std::string problem;
        ASSERT_TRUE(
            ParseScene(CameraScene(c.camera, std::string(R"([{ "name": "A", "transform": )") +
                                                 oddText + " }]"),
                       "test.json", scene, problem))
            << problem;
        const Stage stage(scene);
        const RenderInfo info = stage.FrameInfo(0);
        for (int field = 0; field < 2; ++field) {
            EXPECT_TRUE(SameMatrix(info.worldToCam[field], c.worldToCam[field])) << field;
            EXPECT_TRUE(SameMatrix(info.camToWorld[field], c.camToWorld[field])) << field;
        }
        EXPECT_EQ(info.projectionType, PROJECTION_PARALLEL);
        EXPECT_EQ(info.kx, c.kx);
        EXPECT_EQ(info.ky, c.ky);
        EXPECT_EQ(info.xc, c.xc);
        EXPECT_EQ(info.yc, c.yc);
        // Stops the test here if the count is wrong, since the next line takes the first element.
        ASSERT_EQ(stage.Looks().size(), 1u);
        // The node has a fixed transform and no keys, so an arbitrary time far from frame 0 must
        // give the same matrix.
        EXPECT_TRUE(SameMatrix(stage.Looks()[0].node->GetObjectTM(123456), odd));
    }
}

TEST(SceneFile, NamesWhatIsWrongWithACameraMatrixOrANodeTransform) {
    struct Case {
        std::string camera;
        std::string nodes;
        const char* message;
    };
    // A sound camera on its own, so the cases that append to it fail through what they append,
    // which must start with a comma.
    const std::string matrix = std::string(R"("worldToCamera": )") + TURNED;
    // An index in the expected path is the row at fault, counted from 0. A field counts as given
    // even when it is empty: "secondField": {} without worldToCamera and "keys": [] beside a
    // transform are both refused. The text "1" is not taken for a number.
    const Case cases[] = {
        {R"("worldToCamera": [[1, 0, 0], [0, 1, 0], [0, 0, 1]])", "[]",
         "camera.worldToCamera: must be four rows of three numbers"},
        {R"("worldToCamera": [[1, 0, 0], [0, 1], [0, 0, 1], [0, 0, 0]])", "[]",
         "camera.worldToCamera[1]: must be three numbers"},
        {R"("worldToCamera": [[1, 0, 0], [0, 1, 0], [0, 0, "1"], [0, 0, 0]])", "[]",
         "camera.worldToCamera[2]: must be a number"},
        {R"("worldToCamera": [[1e39, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, 0]])", "[]",
         "camera.worldToCamera[0]: must be a finite 32-bit float"},
        // Beyond the largest float by more than half its last step: infinite as a float.
        {R"("worldToCamera": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0, -3.4028236e38]])", "[]",
         "camera.worldToCamera[3]: must be a finite 32-bit float"},
        {matrix + R"(, "position": [0, 0, 1])", "[]",
         "camera: gives both worldToCamera and position"},
        {matrix + R"(, "target": [0, 0, 1])", "[]", "camera: gives both worldToCamera and target"},
        {R"("position": [0, -10, 0], "target": [0, 0, 0], "cameraToWorld": )" + std::string(TURNED),
         "[]", "camera: gives cameraToWorld without worldToCamera"},
        {R"("position": [0, -10, 0], "target": [0, 0, 0], "secondField": {})", "[]",
         "camera: gives secondField without worldToCamera"},
        {matrix + R"(, "cameraToWorld": 1)", "[]",
         "camera.cameraToWorld: must be four rows of three numbers"},
        {matrix + R"(, "secondField": { "cameraToWorld": )" + TURNED + " }", "[]",
         "camera.secondField: missing field \"worldToCamera\""},
        {matrix + R"(, "secondField": { "worldToCamera": )" + TURNED + R"(, "time": 80 })", "[]",
         "camera.secondField: unknown field \"time\""},
        {matrix + R"(, "screen": { "kx": 1, "ky": 1, "xc": 0 })", "[]",
         "camera.screen: missing field \"yc\""},
        {matrix + R"(, "screen": { "kx": 1e39, "ky": 1, "xc": 0, "yc": 0 })", "[]",
         "camera.screen.kx: must be a finite 32-bit float"},
        // Exactly halfway past the largest float: rounds to even, which is infinity.
        {matrix + R"(, "screen": { "kx": 1, "ky": 1, "xc": 0, "yc": 3.4028235677973366e38 })", "[]",
         "camera.screen.yc: must be a finite 32-bit float"},
        {matrix + R"(, "screen": { "kx": 1, "ky": 1, "xc": 0, "yc": 0, "kz": 0 })", "[]",
         "camera.screen: unknown field \"kz\""},
        {R"("fieldOfView": 45)", "[]", "camera: missing field \"position\""},
        {matrix, std::string(R"([{ "name": "A", "keys": [], "transform": )") + TURNED + " }]",
         "nodes[0]: gives both keys and a transform"},
        {matrix, R"([{ "name": "A", "transform": [[1, 0, 0], [0, 1, 0], [0, 0, 1], [0, 0]] }])",
         "nodes[0].transform[3]: must be three numbers"},
        {matrix,
         R"([{ "name": "A", "transform": [[1, 0, 0], [0, 1, 0], [0, 0, 1e40], [0, 0, 0]] }])",
         "nodes[0].transform[2]: must be a finite 32-bit float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera + " " + c.nodes);
        SceneDescription scene;
        std::string problem;
        EXPECT_FALSE(ParseScene(CameraScene(c.camera, c.nodes), "test.json", scene, problem));
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        // The path must follow the file name directly, so a message that names the right fault
        // under the wrong field fails.
        EXPECT_TRUE(Contains(problem, std::string("test.json: ") + c.message));
    }
}

} // namespace
