// A plug-in that crashes in the host program: the program ends with one line that names the
// module, the exception and where it happened, what the program had asked of the module, and
// how to check the module; exit code 3.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <windows.h>

#include "program/DefaultScene.h"
#include "standin/ExitCodes.h"
#include "tests/support/HostProgram.h"
#include "tests/support/LinkerMap.h"

namespace {

struct CrashCase {
    const char* name;
    const char* fixture; // a module built to crash, relative to the build folder
    std::vector<std::string> arguments;
    const char* exception; // the exception and where it happened
    const char* callSite;  // the plug-in's call that led there, when that is another module
    const char* operation; // what the program had asked of the module
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    *out << c.name;
}

const CrashCase CASES[] = {
    {"List",
     "standin-fixtures\\CrashInDescription.flt",
     {"list", "{plugins}"},
     "crashed with 0xC0000005 (access violation, reading 0x00000010 in "
     "CrashInDescription.flt+0x",
     nullptr,
     ") during LibDescription; "},
    // The other commands load the plug-ins' folder too.
    {"Setup",
     "standin-fixtures\\CrashInDescription.flt",
     {"setup", "{scene}", "--plugins", "{plugins}"},
     "crashed with 0xC0000005 (access violation, reading 0x00000010 in "
     "CrashInDescription.flt+0x",
     nullptr,
     ") during LibDescription; "},
    {"About",
     "standin-fixtures\\CrashInDescription.flt",
     {"about", "--plugins", "{plugins}"},
     "crashed with 0xC0000005 (access violation, reading 0x00000010 in "
     "CrashInDescription.flt+0x",
     nullptr,
     ") during LibDescription; "},
    {"Render",
     "validate-fixtures\\CrashInRender.flt",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     "crashed with 0xC0000005 (access violation, writing 0x00000000 in CrashInRender.flt+0x",
     nullptr,
     ") during Render of filters[0] (Validator Fixture) on frame 5; "},
    // The host's PutPixels faults on the bitmap the plug-in handed it; the line names the
    // plug-in's call, in its exported drawing routine.
    {"RenderIntoAHostLibrary",
     "validate-fixtures\\CrashInPutPixels.flt",
     {"render", "{scene}", "--out", "{out}", "--plugins", "{plugins}"},
     "crashed with 0xC0000005 (access violation, reading 0x00000000 in bmm.dll+0x",
     "), called from CrashInPutPixels.flt+0x",
     "), during Render of filters[0] (Validator Fixture) on frame 5; "},
};

std::string Filled(std::string text, const std::string& folder) {
    const std::pair<std::string, std::string> fields[] = {
        {"{scene}", folder + "\\scene.json"},
        {"{out}", folder + "\\out"},
        {"{plugins}", folder + "\\plugins"},
    };
    for (const auto& field : fields) {
        for (std::size_t at; (at = text.find(field.first)) != std::string::npos;) {
            text.replace(at, field.first.size(), field.second);
        }
    }
    return text;
}

// Frames 5 and 6 of the default scene, through the fixture's filter class.
std::string FixtureScene() {
    nlohmann::json root = nlohmann::json::parse(DefaultSceneJson());
    root["firstFrame"] = 5;
    root["lastFrame"] = 6;
    root["filters"] = {{{"class", "Validator Fixture"}}};
    return root.dump(2);
}

class PluginCrash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(PluginCrash, EndsWithOneLineAndExitCode3) {
    const CrashCase& c = GetParam();
    const std::string folder = FreshTestFolder(std::string("PluginCrash-") + c.name);
    const std::string plugins = Filled("{plugins}", folder);
    const std::string fixture = TestProgramFolder() + "\\..\\" + c.fixture;
    const std::string module = plugins + fixture.substr(fixture.find_last_of('\\'));
    CreateDirectoryA(plugins.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(fixture.c_str(), module.c_str(), FALSE)) << fixture;
    WriteFile(Filled("{scene}", folder), FixtureScene());
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(Filled(argument, folder));
    }

    const HostRun run = RunHost(arguments, folder);
    EXPECT_EQ(run.exitCode, EXIT_PLUGIN_CRASHED) << run.err;
    const std::vector<std::string> err = Lines(run.err);
    ASSERT_EQ(err.size(), 1u) << run.err;
    const std::string& line = err[0];
    const std::string start = "standin-host " + arguments[0] + ": the plug-in " + module + " ";
    EXPECT_EQ(line.rfind(start, 0), 0u) << line;
    EXPECT_TRUE(Contains(line, c.exception));
    EXPECT_TRUE(Contains(line, c.operation));
    if (c.callSite != nullptr) {
        // The return address of the call, in the plug-in's drawing as its linker placed it.
        const std::size_t at = line.find(c.callSite);
        ASSERT_NE(at, std::string::npos) << line;
        const unsigned long offset =
            std::stoul(line.substr(at + std::strlen(c.callSite)), nullptr, 16);
        const LinkerMap map(fixture.substr(0, fixture.size() - 4) + ".map");
        EXPECT_EQ(map.FunctionAt(static_cast<std::uint32_t>(offset - 1)), "_FixtureRender");
        EXPECT_TRUE(Contains(line, " (FixtureRender+0x"));
    } else {
        EXPECT_FALSE(Contains(line, "called from"));
    }
    const std::string pointer = "check it with standin-host validate \"" + module + "\"";
    EXPECT_TRUE(line.size() > pointer.size() &&
                line.compare(line.size() - pointer.size(), pointer.size(), pointer) == 0)
        << line;
    // Nothing half written is left behind.
    EXPECT_TRUE(FilesIn(Filled("{out}", folder)).empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, PluginCrash, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
