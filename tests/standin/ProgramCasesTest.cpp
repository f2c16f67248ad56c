// The host program as a new user and a hostile one try it: each case is a command line, the
// files it meets, and how the run must end.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <windows.h>

#include "tests/support/HostProgram.h"
#include "program/DefaultScene.h"
#include "program/SettingsHex.h"
#include "standin/WideText.h"
#include "tests/support/TarnelModule.h"

namespace {

using Json = nlohmann::json;

// The default scene over two frames, changed by edit.
std::string SceneText(const std::function<void(Json&)>& edit) {
    Json root = Json::parse(DefaultSceneJson());
    // With lastFrame at 1 a run stays short, and RENDER_FAULTS can count on frames 0-1. It is set
    // before the edit runs, so a case that needs another range can still overwrite it.
    root["lastFrame"] = 1;
    // SceneText(nullptr) makes an empty std::function, and calling that would throw. The test for
    // it lets such a case use the two-frame scene unchanged.
    if (edit) {
        edit(root);
    }
    return root.dump(2);
}

// The default block with its node name field holding name's first 260 bytes.
void MarkNode(Json& root, const std::string& name) {
    std::vector<unsigned char> block;
    BytesFromHex(root["filters"][0]["settings"].get<std::string>(), block);
    // The name field covers bytes 4 to 263 of the block. Zeros fill the rest of it, so nothing of
    // the old name remains after a shorter one. A name of 260 bytes or more fills the field
    // completely and leaves no closing NUL.
    for (std::size_t i = 0; i < 260; ++i) {
        block[4 + i] = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
    }
    root["filters"][0]["settings"] = HexFromBytes(block);
}

// The table below fills this aggregate by position, so the order of the fields is part of every
// row. A new field has to go into each row at the same place, or the values after it shift.
struct ProgramCase {
    const char* name;
    std::vector<std::string> arguments; // {scene}, {out}, {plugins} and {folder} are filled in
    std::string scene;                  // written to {scene} unless empty
    std::string sceneName = "scene.json";
    long long sparseSceneBytes = 0; // instead: a file of this many zero bytes
    HostSurroundings surroundings{};
    std::string existingFile; // made in {folder} before the run
    int exitCode;
    bool onOutput; // the fragment is looked for on the standard output, else on the error one
    std::string said;
};

// Google Test prints a parameter through this operator, so a failing case is reported by its name.
std::ostream& operator<<(std::ostream& stream, const ProgramCase& c) {
    return stream << c.name;
}

// Used for the arguments and for the expected text alike, so that both speak of the same paths:
// "--out={out}" becomes "--out=" followed by the test folder and "\out".
std::string Filled(std::string text, const std::string& folder, const std::string& scene) {
    const std::pair<std::string, std::string> fields[] = {
        {"{scene}", scene},
        {"{out}", folder + "\\out"},
        {"{plugins}", TarnelModuleFolder()},
        {"{folder}", folder},
    };
    for (const auto& field : fields) {
        // Each search starts again at the beginning of the text, so repeated fields are all
        // replaced. The loop ends only because no value contains its own field name; a value that
        // did would be expanded forever.
        for (std::size_t at; (at = text.find(field.first)) != std::string::npos;) {
            text.replace(at, field.first.size(), field.second);
        }
    }
    return text;
}

// The path is UTF-8 and goes through the wide Windows call, because some cases use names that the
// ANSI code page may not hold. A size above zero takes precedence over the text, which is then not
// written at all.
void WriteNamedFile(const std::string& path, const std::string& text, long long size) {
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed ASSERT leaves only this helper, not the test that called it; the run of the host
    // still follows.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (size > 0) {
        LARGE_INTEGER end;
        end.QuadPart = size;
        // Moving the end of the file gives it its length without writing the content. The case
        // with 300ll << 20 gets its 314,572,800 bytes this way, with no buffer of that size.
        EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    } else {
        DWORD written = 0;
        EXPECT_TRUE(
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    }
    CloseHandle(file);
}

class ProgramCases : public testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramCases, EndsAsAPersonExpects) {
    const ProgramCase& c = GetParam();
    const std::string folder = FreshTestFolder(std::string("ProgramCase-") + c.name);
    const std::string scene = folder + "\\" + c.sceneName;
    // A case with neither text nor size gets no scene file. MissingSceneNamedIntact and the
    // commands that read no scene rely on that.
    if (!c.scene.empty() || c.sparseSceneBytes > 0) {
        WriteNamedFile(scene, c.scene, c.sparseSceneBytes);
    }
    // The file must be there before the host starts, since OutputFolderIsAFile names it as the
    // output folder and expects the refusal.
    if (!c.existingFile.empty()) {
        WriteNamedFile(folder + "\\" + c.existingFile, "in the way", 0);
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(Filled(argument, folder, scene));
    }
    const HostRun run = RunHost(arguments, folder, c.surroundings);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const std::string said = Filled(c.said, folder, scene);
    EXPECT_TRUE(Contains(c.onOutput ? run.out : run.err, said));
    if (!c.onOutput) {
        // A usage error, exit code 2, is expected to take two lines on the error output, and every
        // other outcome one. That includes exit code 0 when the filter drew nothing: the run
        // succeeds and still prints its one line.
        EXPECT_EQ(Lines(run.err).size(), c.exitCode == 2 ? 2u : 1u) << run.err;
    }
    // Keeps the 300 MB scene from staying on the disk after the run. Where no scene was written
    // the call fails, and the result is ignored on purpose of the cases without one.
    DeleteFileW(WideFromUtf8(scene).c_str());
}

// This string and LONG_NAME have to be defined above CASES. Objects in one source file are
// initialised from top to bottom, and the rows copy both while the table is being built.
const std::string RENDER_FAULTS = "render: filters[0] (Tarnel) drew nothing on frames 0-1";
// Longer than the block's 260-byte name field, so the block can hold only the first 260 letters.
const std::string LONG_NAME(300, 'n');

const ProgramCase CASES[] = {
    {"HelpOption", {"--help"}, "", "scene.json", 0, {}, "", 0, true, "usage: standin-host"},
    {"HelpShortOption", {"-h"}, "", "scene.json", 0, {}, "", 0, true, "render [SCENE.json]"},
    {"HelpWord", {"help"}, "", "scene.json", 0, {}, "", 0, true, "WINEDEBUG=-all"},
    {"UnknownOption",
     {"render", "--outt", "{out}"},
     "",
     "scene.json",
     0,
     {},
     "",
     2,
     false,
     "render: unknown option \"--outt\""},
    {"SurplusArgument",
     {"render", "{scene}", "more.json"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "",
     2,
     false,
     "render: surplus argument \"more.json\""},
    {"OptionWithoutValue",
     {"render", "{scene}", "--out"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "",
     2,
     false,
     "option \"--out\" needs a value"},
    {"OptionsWithEquals",
     {"render", "{scene}", "--out={out}", "--plugins={plugins}"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "",
     0,
     true,
     "contact sheet: {out}\\contact-sheet.png"},
    {"FolderEndingInABackslash",
     {"render", "{scene}", "--out", "{out}\\", "--plugins", "{plugins}"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "",
     0,
     true,
     "contact sheet: {out}\\contact-sheet.png"},
    {"NamesOutsideTheCodePage",
     {"render", "{scene}", "--out", "{folder}\\sortie-\xE7\x90\x83", "--plugins", "{plugins}"},
     SceneText(nullptr),
     "sc\xC3\xA8ne-\xE7\x90\x83.json",
     0,
     {},
     "",
     0,
     true,
     "{folder}\\sortie-\xE7\x90\x83\\frame-p0000001.png"},
    {"NegativeFrameNamedToSortFirst",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) {
         // Two frames, -1 and 0, hence "1 of 2" in the expected line. In the file name "n" sorts
         // before the "p" of frames from zero up, so frame -1 comes first in a listing.
         s["firstFrame"] = -1;
         s["lastFrame"] = 0;
     }),
     "scene.json",
     0,
     {},
     "",
     0,
     true,
     "frame -1 (1 of 2): {out}\\frame-n999999_-1.png"},
    {"LastFrameOfTheRangeNamed",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) {
         // Both ends are set: with only firstFrame changed, the lastFrame of 1 from SceneText
         // would lie before it.
         s["firstFrame"] = 1000000;
         s["lastFrame"] = 1000000;
     }),
     "scene.json",
     0,
     {},
     "",
     0,
     true,
     "frame 1000000 (1 of 1): {out}\\frame-p1000000.png"},
    {"MissingSceneNamedIntact",
     {"render", "{folder}\\absent-\xE7\x90\x83.json"},
     "",
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "absent-\xE7\x90\x83.json: cannot open the scene file (Windows error 2: "},
    {"SceneFileTooLarge",
     {"render", "{scene}"},
     "",
     "scene.json",
     300ll << 20,
     {},
     "",
     1,
     false,
     "the scene file is 300 MB; a scene file may have 128 MB at most"},
    {"DuplicateField",
     {"render", "{scene}"},
     SceneText(nullptr).insert(1, "\"width\": 64,"),
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "scene.json: the field \"width\" is given twice"},
    {"CameraOnItsTarget",
     {"render", "{scene}"},
     SceneText([](Json& s) { s["camera"]["target"] = s["camera"]["position"]; }),
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "camera: position and target are the same point"},
    {"MarkedNodeMissing",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) { MarkNode(s, "Sphere02"); }),
     "scene.json",
     0,
     {},
     "",
     0,
     false,
     RENDER_FAULTS},
    {"MarkedNodeNameTooLong",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) {
         // The node really bears the 300-letter name, while the block carries 260 letters of it.
         // The two differ, so the marker finds no node and the host reports both frames.
         s["nodes"][0]["name"] = LONG_NAME;
         MarkNode(s, LONG_NAME);
     }),
     "scene.json",
     0,
     {},
     "",
     0,
     false,
     RENDER_FAULTS},
    // The host's names end at a NUL: the block naming "Box" would mark "Box\u0000X".
    {"NodeNameWithANul",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) {
         // The explicit length of 5 counts B, o, x, the NUL and X. Without it the string would end
         // at the NUL and be plain "Box", and the case would test nothing.
         s["nodes"][0]["name"] = std::string("Box\0X", 5);
         // A second node with the plain name makes the ambiguity real: cut at the NUL, both nodes
         // would be called "Box".
         s["nodes"].push_back({{"name", "Box"}});
         MarkNode(s, "Box");
     }),
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "scene.json: nodes[0].name: \"Box\\u0000X\" holds a NUL character (at byte 3)"},
    {"ClassNameWithALineBreak",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) { s["filters"][0]["class"] = "Tar\nnel"; }),
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "render: filters[0]: unknown filter class \"Tar\\nnel\""},
    {"NoSettingsBlock",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     SceneText([](Json& s) { s["filters"][0].erase("settings"); }),
     "scene.json",
     0,
     {},
     "",
     0,
     false,
     RENDER_FAULTS},
    {"OutputFolderIsAFile",
     {"render", "{scene}", "--out", "{folder}\\taken.txt", "--plugins", "{plugins}"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "taken.txt",
     1,
     false,
     "taken.txt: cannot create the folder: a file of that name is in the way"},
    {"OutputFolderOnNoDrive",
     {"render", "{scene}", "--out", "Q:\\frames", "--plugins", "{plugins}"},
     SceneText(nullptr),
     "scene.json",
     0,
     {},
     "",
     1,
     false,
     "Q:\\frames: cannot create the folder (Windows error 2: File not found)"},
    {"StandardOutputUnread",
     {"scene"},
     "",
     "scene.json",
     0,
     {true, false},
     "",
     1,
     false,
     "standin-host: cannot write to the standard output (Windows error "},
};

INSTANTIATE_TEST_SUITE_P(Program, ProgramCases, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
