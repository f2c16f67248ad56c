// A failing seeded case replayed alone by the command the report gives, and the scene its
// artefacts hold rendered by the host program: on the fixture that fails only the cases whose
// frames are wider than 64 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ReportChecks.h"
#include "program/SettingsHex.h"
#include "tests/support/PngPicture.h"
#include "validate/CaseArtefacts.h"
#include "validate/CaseScene.h"
#include "validate/RenderCases.h"

namespace {

using Json = nlohmann::json;

constexpr std::uint64_t SEED = 1;
const char* const FIXTURE = "UnreadablePixelsOnWideFrames";

// The fixture's settings as it saves them by default: its tag, then a grey pixel of 0x8000 at
// (0, 0).
std::vector<unsigned char> FixtureDefaults() {
    const std::uint32_t words[] = {0x0BAD0F17, 0, 0, 0x8000};
    std::vector<unsigned char> block(sizeof words);
    std::memcpy(block.data(), words, sizeof words);
    return block;
}

// A case the host program can render as the validator did: with a source, render information
// and a scene.
bool Renderable(const RenderCase& render) {
    return render.hasSource && render.hasRenderInfo && render.hasHost;
}

Json ReadJson(const std::string& path) {
    try {
        return Json::parse(ReadFile(path));
    } catch (const std::exception& error) {
        ADD_FAILURE() << path << " does not parse: " << error.what();
        return Json();
    }
}

std::string CaseFolder(const std::string& artefacts, long long number) {
    return artefacts + "\\class-0-case-" + std::to_string(number);
}

// The frame part of the artefacts' picture, below the rows of guard pixels before it, against
// the frame that render wrote: pixel for pixel.
void ExpectSameFrame(const PngPicture& artefact, int top, const PngPicture& rendered) {
    ASSERT_GT(rendered.width, 0);
    ASSERT_EQ(artefact.width, rendered.width);
    ASSERT_EQ(artefact.height, top + rendered.height + top);
    int differing = 0;
    for (int y = 0; y < rendered.height; ++y) {
        for (int x = 0; x < rendered.width; ++x) {
            differing += artefact.At(x, top + y) != rendered.At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

// The case's files as its note names them, and what they must hold.
void ExpectArtefacts(const std::string& folder, const Json& note, const RenderCase& render,
                     bool failed) {
    EXPECT_EQ(note.at("failed"), failed);
    EXPECT_EQ(note.at("finding").is_null(), !failed);
    EXPECT_EQ(note.at("seed"), SEED);
    EXPECT_EQ(note.at("className"), "Validator Fixture");
    const std::vector<unsigned char> block = render.loadsBlock ? render.block : FixtureDefaults();
    EXPECT_EQ(note.at("settings").at("loaded"), render.loadsBlock);
    const std::string binary = ReadFile(folder + "\\settings.bin");
    EXPECT_EQ(std::vector<unsigned char>(binary.begin(), binary.end()), block);
    // One line, as a scene's settings field takes it.
    const std::string hex = ReadFile(folder + "\\settings.hex");
    ASSERT_FALSE(hex.empty());
    EXPECT_EQ(hex.find('\n'), hex.size() - 1);
    std::vector<unsigned char> fromHex;
    EXPECT_TRUE(BytesFromHex(hex.substr(0, hex.size() - 1), fromHex));
    EXPECT_EQ(fromHex, block);
    const Json& frame = note.at("frame");
    EXPECT_EQ(frame.at("width"), render.width);
    EXPECT_EQ(frame.at("height"), render.height);
    EXPECT_EQ(frame.at("top"), (1024 + render.width - 1) / render.width);
    EXPECT_EQ(frame.at("guardPixelsChanged"), 0);
    EXPECT_EQ(FileExists(folder + "\\scene.json"), note.at("scene").is_string());
    EXPECT_EQ(note.at("noScene").is_string(), note.at("scene").is_null());
}

// What render did with a case's scene: its run, the frame it wrote and the artefacts' frame.
struct SceneRender {
    HostRun run;
    PngPicture rendered;
    PngPicture artefact;
    int top = 0;
};

// Renders the scene by the command line the note gives.
SceneRender RenderNotedScene(const std::string& folder, const Json& note) {
    SceneRender result;
    const std::string full = FullPath(folder);
    const std::string scene = full + "\\scene.json";
    const std::string plugins = full.substr(0, full.find_last_of('\\')) + "\\plugins";
    const std::string out = full + "\\render";
    EXPECT_EQ(note.at("render"), "standin-host render \"" + scene + "\" --plugins \"" + plugins +
                                     "\" --out \"" + out + "\"");
    result.run = RunHost({"render", scene, "--plugins", plugins, "--out", out}, folder);
    result.rendered = ReadPng(out + "\\frame-p0000000.png");
    result.artefact = ReadPng(folder + "\\frame.png");
    result.top = note.at("frame").at("top");
    return result;
}

const COLORREF BACKGROUND = RGB(17, 34, 51);
const COLORREF FIXTURE_GREY = RGB(128, 128, 128);

TEST(ReplayArtefacts, AFailingCaseFailsAloneAndItsSceneReproducesTheFailure) {
    const std::string folder = FreshTestFolder("replay-failing-case");
    AskedRun asked;
    asked.module = FixturePath(FIXTURE);
    asked.seed = SEED;
    asked.only = {"render"};
    asked.artefacts = folder + "\\all";
    const ReportedRun all = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(all, asked);
    ASSERT_EQ(all.run.exitCode, 1);
    // Of its failing cases, the first a scene can hold.
    long long number = -1;
    for (const Json& check : all.json.at("checks")) {
        for (const Json& finding : check.at("findings")) {
            const long long found = finding.at("case");
            const Json note = ReadJson(CaseFolder(asked.artefacts, found) + "\\note.json");
            ExpectArtefacts(CaseFolder(asked.artefacts, found), note,
                            HostileCase(FixtureDefaults(), SEED, found), true);
            if (number < 0 && note.at("scene").is_string()) {
                number = found;
            }
        }
    }
    ASSERT_GE(number, 0) << "no failing case of seed 1 has a scene";
    const RenderCase render = HostileCase(FixtureDefaults(), SEED, number);
    EXPECT_GT(render.width, 64);

    // Alone, by the command the report gave, and its artefacts.
    AskedRun alone = asked;
    alone.only.clear();
    alone.seededCase = number;
    alone.artefacts = folder + "\\alone";
    const ReportedRun replayed = RunWithReports(alone, folder);
    ExpectReportsHoldTheRun(replayed, alone);
    EXPECT_EQ(replayed.run.exitCode, 1);
    EXPECT_EQ(CheckLine(replayed.run, 5).rfind("[FAIL] 5 render: 1 finding", 0), 0u);
    for (const int other : {1, 2, 3, 4, 6, 7}) {
        const std::string line = CheckLine(replayed.run, other);
        EXPECT_EQ(line.rfind("[not run] " + std::to_string(other) + " ", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.find(':')), ": left out by --case") << line;
    }
    const Json& findings = replayed.json.at("checks")[4].at("findings");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].at("case"), number);
    EXPECT_EQ(findings[0].at("seen"), "PutPixels(0, 0, 1) handed pixels at an unreadable address");

    const std::string caseFolder = CaseFolder(alone.artefacts, number);
    std::vector<std::string> files = FilesIn(caseFolder);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, std::vector<std::string>(
                         {"frame.png", "note.json", "scene.json", "settings.bin", "settings.hex"}));
    EXPECT_EQ(FilesIn(alone.artefacts + "\\plugins"),
              std::vector<std::string>({std::string(FIXTURE) + ".flt"}));
    const Json note = ReadJson(caseFolder + "\\note.json");
    ExpectArtefacts(caseFolder, note, render, true);
    EXPECT_EQ(note.at("replay"), findings[0].at("replay"));

    // The host's PutPixels refuses the pixels that are not there, as the validator's frame
    // did, and render names what the filter did: it draws nothing on the frame, as it drew
    // nothing in the validator's.
    const SceneRender scene = RenderNotedScene(caseFolder, note);
    EXPECT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.run.err, "render: filters[0] (Validator Fixture) handed PutPixels no pixels "
                             "(a null pointer) on frame 0, which the host refused\n"
                             "render: filters[0] (Validator Fixture) drew nothing on frame 0\n");
    ExpectSameFrame(scene.artefact, scene.top, scene.rendered);
    EXPECT_EQ(scene.rendered.At(0, 0), BACKGROUND);
}

// With --repeat each round of a case has a folder of its own, so that a later round leaves an
// earlier one's files as they were, and its note's replay repeats the case as the report's does.
TEST(ReplayArtefacts, EachRoundOfARepeatedCaseHasItsOwnFolder) {
    long long number = -1;
    for (long long i = 0; i < 100 && number < 0; ++i) {
        const RenderCase render = HostileCase(FixtureDefaults(), SEED, i);
        if (Renderable(render) && render.width > 64) {
            number = i;
        }
    }
    ASSERT_GE(number, 0) << "no failing case among seed 1's first 100";
    const std::string folder = FreshTestFolder("replay-repeated-case");
    AskedRun asked;
    asked.module = FixturePath(FIXTURE);
    asked.seed = SEED;
    asked.seededCase = number;
    asked.repeat = 3;
    asked.artefacts = folder + "\\artefacts";
    const ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(reported.run.exitCode, 1);
    const Json& findings = reported.json.at("checks")[4].at("findings");
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_FALSE(FileExists(CaseFolder(asked.artefacts, number) + "\\note.json"));
    for (const Json& finding : findings) {
        const int round = finding.at("round");
        const std::string caseFolder =
            CaseFolder(asked.artefacts, number) + "-round-" + std::to_string(round);
        const Json note = ReadJson(caseFolder + "\\note.json");
        ExpectArtefacts(caseFolder, note, HostileCase(FixtureDefaults(), SEED, number), true);
        EXPECT_EQ(note.at("replay"), finding.at("replay"));
    }
}

// A filter that asks for more nodes by name than the scene keeps: the note says which names
// the scene lacks.
TEST(ReplayArtefacts, NamesBeyondTheScenesNodesAreNamedAsAGap) {
    long long number = -1;
    for (long long i = 0; i < 100 && number < 0; ++i) {
        if (Renderable(HostileCase(FixtureDefaults(), SEED, i))) {
            number = i;
        }
    }
    ASSERT_GE(number, 0) << "no renderable case among seed 1's first 100";
    const std::string folder = FreshTestFolder("replay-many-node-names");
    AskedRun asked;
    asked.module = FixturePath("ManyNodeNames");
    asked.seed = SEED;
    asked.seededCase = number;
    asked.artefacts = folder + "\\artefacts";
    const ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(reported.run.exitCode, 0) << reported.run.err;
    const std::string caseFolder = CaseFolder(asked.artefacts, number);
    const Json note = ReadJson(caseFolder + "\\note.json");
    ASSERT_TRUE(note.at("scene").is_string()) << note.dump();
    EXPECT_EQ(ReadJson(caseFolder + "\\scene.json").at("nodes").size(), 16u);
    const Json& gaps = note.at("notInScene");
    EXPECT_NE(std::find(gaps.begin(), gaps.end(),
                        Json("the nodes the filter asked for after the first 16 names: the scene "
                             "holds those 16, and render finds no node of a later name")),
              gaps.end())
        << gaps.dump();
}

// A passing case on a frame the fixture draws on, where it draws with its defaults, a grey
// pixel at (0, 0): a case that hands it no block, or one whose block it refuses (not its tag),
// which leaves it its defaults; the host program refuses a scene whose stored settings the
// filter refuses, so that scene must give the filter none.
struct PassingKind {
    const char* name;
    bool loadsBlock;
};

void PrintTo(const PassingKind& kind, std::ostream* out) {
    *out << kind.name;
}

class ReplayPassingCase : public testing::TestWithParam<PassingKind> {};

bool OfKind(const RenderCase& render, const PassingKind& kind) {
    if (!Renderable(render) || render.width > 64 || render.loadsBlock != kind.loadsBlock) {
        return false;
    }
    return !render.loadsBlock || (render.block.size() >= 4 &&
                                  std::memcmp(render.block.data(), "\x17\x0F\xAD\x0B", 4) != 0);
}

TEST_P(ReplayPassingCase, RendersCleanlyFromItsScene) {
    const PassingKind& kind = GetParam();
    long long number = -1;
    for (long long i = 0; i < 100 && number < 0; ++i) {
        if (OfKind(HostileCase(FixtureDefaults(), SEED, i), kind)) {
            number = i;
        }
    }
    ASSERT_GE(number, 0) << "no such case among seed 1's first 100";
    const std::string folder = FreshTestFolder(std::string("replay-passing-case-") + kind.name);
    AskedRun asked;
    asked.module = FixturePath(FIXTURE);
    asked.seed = SEED;
    asked.seededCase = number;
    asked.artefacts = folder + "\\artefacts";
    const ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(reported.run.exitCode, 0);
    EXPECT_EQ(CheckLine(reported.run, 5)
                  .rfind("[pass] 5 render: class 0: seeded case " + std::to_string(number) +
                             " alone (seed 1), as --case asks; ",
                         0),
              0u)
        << CheckLine(reported.run, 5);

    const std::string caseFolder = CaseFolder(asked.artefacts, number);
    const Json note = ReadJson(caseFolder + "\\note.json");
    ExpectArtefacts(caseFolder, note, HostileCase(FixtureDefaults(), SEED, number), false);
    EXPECT_EQ(note.at("settings").at("taken"), kind.loadsBlock ? Json(false) : Json(nullptr));
    ASSERT_TRUE(note.at("scene").is_string()) << note.dump();
    const SceneRender scene = RenderNotedScene(caseFolder, note);
    EXPECT_EQ(scene.run.exitCode, 0) << scene.run.err;
    EXPECT_EQ(scene.run.err, "");
    ExpectSameFrame(scene.artefact, scene.top, scene.rendered);
    EXPECT_EQ(scene.artefact.At(0, scene.top), FIXTURE_GREY);
    EXPECT_EQ(scene.rendered.At(0, 0), FIXTURE_GREY);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplayPassingCase,
                         testing::Values(PassingKind{"Defaults", false},
                                         PassingKind{"RefusedBlock", true}),
                         [](const testing::TestParamInfo<PassingKind>& info) {
                             return std::string(info.param.name);
                         });

// The scene puts each list of numbers on one line, and leaves the texts alone: a node or class
// named with brackets, quotes or backslashes is the name render looks up.
struct NamedScene {
    const char* name;
    const char* className;
    std::vector<std::string> namesAsked;
};

void PrintTo(const NamedScene& named, std::ostream* out) {
    *out << named.name;
}

class ReplaySceneNames : public testing::TestWithParam<NamedScene> {};

TEST_P(ReplaySceneNames, KeepsTheNamesAsAsked) {
    const NamedScene& named = GetParam();
    const RenderCase render = CentredCase("defaults", 3, 3);
    const CaseScene scene =
        SceneOfCase(render, named.className, false, named.namesAsked, false, true);
    ASSERT_TRUE(scene.written) << scene.whyNot;
    const Json json = Json::parse(scene.json);
    EXPECT_EQ(json.at("filters")[0].at("class"), std::string(named.className));
    std::vector<std::string> names;
    for (const Json& node : json.at("nodes")) {
        names.push_back(node.at("name"));
    }
    EXPECT_EQ(names, named.namesAsked);
    // A matrix reads as its rows.
    EXPECT_NE(
        scene.json.find("\"worldToCamera\": [\n      [1.0, 0.0, 0.0],\n      [0.0, 1.0, 0.0],"),
        std::string::npos)
        << scene.json;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReplaySceneNames,
    testing::Values(NamedScene{"Plain", "Validator Fixture", {"Node"}},
                    NamedScene{"SpacedBrackets", "[ a ]", {"[ a ]", "[  1,\n 2 ]"}},
                    NamedScene{"QuotesAndBackslashes",
                               "say \"[ x ]\"",
                               {"a \\\" [ b ]", "\\", "c\\\"[ d ]\"", "[ e ] \"]"}}),
    [](const testing::TestParamInfo<NamedScene>& info) { return std::string(info.param.name); });

// The stand-in's renderer paints a node's disc on the pixel whose centre it falls on before the
// filter renders, where the validator's frame had its background: a centred node does on an even
// frame, whose middle is a pixel's centre, and not on an odd one.
struct CentredFrame {
    int width;
    int height;
    const char* painted; // the gap's text, or empty
};

void PrintTo(const CentredFrame& frame, std::ostream* out) {
    *out << frame.width << "x" << frame.height;
}

class ReplayCentredNode : public testing::TestWithParam<CentredFrame> {};

TEST_P(ReplayCentredNode, NamesThePixelTheNodePaints) {
    const CentredFrame& frame = GetParam();
    const RenderCase render = CentredCase("defaults", frame.width, frame.height);
    const CaseScene scene = SceneOfCase(render, "Validator Fixture", false, {"Node"}, false, true);
    ASSERT_TRUE(scene.written) << scene.whyNot;
    std::vector<std::string> painted;
    for (const std::string& gap : scene.gaps) {
        if (gap.rfind("the node's disc", 0) == 0) {
            painted.push_back(gap);
        }
    }
    EXPECT_EQ(painted, *frame.painted == '\0' ? std::vector<std::string>()
                                              : std::vector<std::string>({frame.painted}));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReplayCentredNode,
    testing::Values(CentredFrame{1, 1, ""}, CentredFrame{3, 5, ""},
                    CentredFrame{2, 2,
                                 "the node's disc: render paints pixel (1, 1) in the node's colour "
                                 "before the filter renders, where the case's frame had the "
                                 "background"},
                    CentredFrame{64, 48,
                                 "the node's disc: render paints pixel (32, 24) in the node's "
                                 "colour before the filter renders, where the case's frame had the "
                                 "background"}),
    [](const testing::TestParamInfo<CentredFrame>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

// A module's write past the frame shows in the picture: the guard pixel it changed in magenta,
// where it lies in memory, the ones it left in the checker, and the frame as PutPixels drew it.
TEST(ReplayArtefacts, TheFramePictureMarksTheGuardPixelsThatChanged) {
    const std::string folder = FreshTestFolder("replay-guard-picture");
    RenderCase render = CentredCase("defaults", 100, 3);
    GuardedFrame frame(render.width, render.height, &render.info);
    ASSERT_TRUE(frame.Ready());
    BMM_Color_64 white = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    ASSERT_EQ(frame.PutPixels(2, 1, 1, &white), 1);
    // Two pixels past the frame's last and one just before its first, as a stray write would.
    BMM_Color_64* region = const_cast<BMM_Color_64*>(frame.Region());
    const std::size_t guard = GuardedFrame::GUARD_PIXELS;
    region[guard + 300 + 1] = white;
    region[guard - 1] = white;
    RenderedCase rendered;
    rendered.className = "Validator Fixture";
    rendered.render = &render;
    rendered.mark = {7, 1};
    rendered.frame = &frame;
    rendered.finding = "2 guard pixels changed";
    std::string problem;
    CaseArtefacts where = {folder, FixturePath(FIXTURE), 3, SEED};
    ASSERT_TRUE(WriteCaseArtefacts(where, rendered, problem)) << problem;
    const Json note = ReadJson(folder + "\\class-0-case-7\\note.json");
    EXPECT_EQ(note.at("frame").at("guardPixelsChanged"), 2);
    const int top = note.at("frame").at("top");
    EXPECT_EQ(top, 11); // 1,024 guard pixels in rows of 100
    const PngPicture picture = ReadPng(folder + "\\class-0-case-7\\frame.png");
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, top + 3 + top);
    const COLORREF magenta = RGB(255, 0, 255);
    int marked = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            marked += picture.At(x, y) == magenta;
        }
    }
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(picture.At(99, top - 1), magenta);
    EXPECT_EQ(picture.At(1, top + 3), magenta);
    EXPECT_EQ(picture.At(0, top + 3), picture.At(1, top + 4)) << "the checker of intact guards";
    EXPECT_NE(picture.At(2, top + 3), picture.At(3, top + 3));
    EXPECT_EQ(picture.At(2, top + 1), RGB(255, 255, 255));
    EXPECT_EQ(picture.At(3, top + 1), BACKGROUND);
    // Before the guard pixels, in the first row: memory the frame does not hold.
    EXPECT_EQ(picture.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(99 - 24, 0), RGB(0, 0, 0));
    EXPECT_NE(picture.At(99 - 23, 0), RGB(0, 0, 0));
}

} // namespace
