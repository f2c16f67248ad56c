// A module that crashes in its render: validate reports the stack at the fault under the
// crash line, and its frames name the module that faulted and, frame by frame, the plug-in's
// own functions that led there, as the linker placed them, with frame pointers in the
// plug-in and without, and through a host library that the plug-in called. The JSON report
// holds the same frames, field by field, and the JUnit report's error their lines.
#include <gtest/gtest.h>

#include <regex>
#include <windows.h>

#include "ReportChecks.h"
#include "tests/support/LinkerMap.h"

namespace {

// A frame as the report prints it.
struct ReportedFrame {
    std::string module;
    std::uint32_t offset = 0;
    std::string exportName;
    std::uint32_t exportOffset = 0;
    std::string found; // empty for the fault, "through the frame pointer" or "by scanning ..."
};

constexpr char BY_FRAME_POINTER[] = "through the frame pointer";
constexpr char BY_SCAN[] = "by scanning the stack";

struct ExpectedFrame {
    const char* module;   // null for the fixture itself
    const char* function; // the fixture's: in its linker map; a host library's: its export
    const char* found;
};

struct StackCase {
    const char* fixture;
    std::vector<ExpectedFrame> frames; // innermost first; the validator's own code follows
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << c.fixture;
}

constexpr char FIXTURE_RENDER[] = "_FixtureRender"; // exported as FixtureRender
constexpr char FILTER_RENDER[] = "?Render@FixtureFilter@";
constexpr char PUT_PIXELS[] = "?PutPixels@Bitmap@@QAEHHHHPAUBMM_Color_64@@@Z";
constexpr char BRIDGE_RENDER[] = "BridgeFilterRender";

// The fixtures are built as TRNL.FLT is, with no frame pointers, or with them. The host's
// libraries and its bridge keep none.
const StackCase CASES[] = {
    {"CrashInRender",
     {{nullptr, FIXTURE_RENDER, ""},
      {nullptr, FILTER_RENDER, BY_SCAN},
      {"hostbridge.dll", BRIDGE_RENDER, BY_SCAN}}},
    {"CrashInRenderWithFramePointers",
     {{nullptr, FIXTURE_RENDER, ""},
      {nullptr, FILTER_RENDER, BY_FRAME_POINTER},
      {"hostbridge.dll", BRIDGE_RENDER, BY_FRAME_POINTER}}},
    // The null foreground bitmap faults in the host's PutPixels: the plug-in's call follows.
    {"CrashInPutPixels",
     {{"bmm.dll", PUT_PIXELS, ""},
      {nullptr, FIXTURE_RENDER, BY_SCAN},
      {nullptr, FILTER_RENDER, BY_SCAN},
      {"hostbridge.dll", BRIDGE_RENDER, BY_SCAN}}},
    {"CrashInPutPixelsWithFramePointers",
     {{"bmm.dll", PUT_PIXELS, ""},
      {nullptr, FIXTURE_RENDER, BY_SCAN},
      {nullptr, FILTER_RENDER, BY_FRAME_POINTER},
      {"hostbridge.dll", BRIDGE_RENDER, BY_FRAME_POINTER}}},
};

// The frame lines right under the check's result line, in their order.
std::vector<ReportedFrame> ReportedStack(const ValidateRun& run, int check) {
    static const std::regex FRAME(
        R"(       #(\d+) (.+?)\+0x([0-9A-F]+)(?: \((.+)\+0x([0-9A-F]+)\))?(?:, found (.+))?)");
    std::vector<ReportedFrame> frames;
    const std::string result = CheckLine(run, check);
    std::size_t at = 0;
    while (at < run.lines.size() && run.lines[at] != result) {
        ++at;
    }
    for (++at; at < run.lines.size() && run.lines[at].rfind("       #", 0) == 0; ++at) {
        std::smatch match;
        ReportedFrame frame;
        if (std::regex_match(run.lines[at], match, FRAME) &&
            match[1] == std::to_string(frames.size())) {
            frame.module = match[2];
            frame.offset = static_cast<std::uint32_t>(std::stoul(match[3], nullptr, 16));
            frame.exportName = match[4];
            frame.exportOffset = match[5].matched
                                     ? static_cast<std::uint32_t>(std::stoul(match[5], nullptr, 16))
                                     : 0;
            frame.found = match[6];
        }
        frames.push_back(frame);
    }
    return frames;
}

// The offset of an export of a host library from its base, as this process loads it.
std::uint32_t ExportOffset(const char* module, const char* name) {
    const HMODULE library = LoadLibraryA(module);
    const FARPROC function = library != nullptr ? GetProcAddress(library, name) : nullptr;
    return function == nullptr ? 0
                               : static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(function) -
                                                            reinterpret_cast<UINT_PTR>(library));
}

class CrashStack : public ::testing::TestWithParam<StackCase> {};

TEST_P(CrashStack, NamesTheFunctionsThatLedToTheFault) {
    const StackCase& c = GetParam();
    const std::string fixture = FixturePath(c.fixture);
    const std::string file = std::string(c.fixture) + ".flt";
    const LinkerMap map(fixture.substr(0, fixture.size() - 4) + ".map");
    ASSERT_FALSE(map.Empty());
    const std::string folder = FreshTestFolder(std::string("validate-stack-") + c.fixture);
    AskedRun asked;
    asked.module = fixture;
    const ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    const ValidateRun& run = reported.run;
    const std::vector<ReportedFrame> stack = ReportedStack(run, 5);
    ASSERT_GT(stack.size(), c.frames.size()) << CheckLine(run, 5);
    EXPECT_LE(stack.size(), 16u);
    const nlohmann::json& frames = CheckJson(reported, 5).at("stack");
    ASSERT_EQ(frames.size(), stack.size());
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const nlohmann::json& frame = frames[i];
        EXPECT_EQ(frame.at("module"), stack[i].module) << i;
        EXPECT_EQ(frame.at("offset"), stack[i].offset) << i;
        EXPECT_EQ(frame.at("export").is_null() ? "" : frame.at("export").get<std::string>(),
                  stack[i].exportName)
            << i;
        EXPECT_EQ(frame.at("distance").is_null() ? 0 : frame.at("distance").get<std::uint32_t>(),
                  stack[i].exportOffset)
            << i;
        const std::string found = frame.at("found");
        EXPECT_EQ(found, stack[i].found.empty()               ? "fault"
                         : stack[i].found == BY_FRAME_POINTER ? "frame-pointer"
                                                              : "scan")
            << i;
    }

    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const ExpectedFrame& expected = c.frames[i];
        const ReportedFrame& frame = stack[i];
        SCOPED_TRACE("frame #" + std::to_string(i));
        EXPECT_EQ(frame.module, expected.module != nullptr ? expected.module : file);
        EXPECT_EQ(frame.found, expected.found);
        // A return address follows its call, which may be a function's last instruction.
        const std::uint32_t code = i == 0 ? frame.offset : frame.offset - 1;
        if (expected.module == nullptr) {
            EXPECT_TRUE(Contains(map.FunctionAt(code), expected.function)) << map.FunctionAt(code);
        } else {
            EXPECT_EQ(frame.exportName, expected.function);
            EXPECT_EQ(frame.offset - frame.exportOffset,
                      ExportOffset(expected.module, expected.function));
        }
        // The fixture's drawing is exported: named with its distance from its start.
        if (std::string(expected.function) == FIXTURE_RENDER) {
            EXPECT_EQ(frame.exportName, "FixtureRender");
            EXPECT_EQ(map.FunctionAt(frame.offset - frame.exportOffset), FIXTURE_RENDER);
        }
    }
    // The fault's frame is where the crash line says it was.
    char where[96];
    std::snprintf(where, sizeof where, " in %s+0x%X)", stack[0].module.c_str(), stack[0].offset);
    EXPECT_TRUE(Contains(CheckLine(run, 5), where));
    // Then the validator's own call into the bridge.
    EXPECT_EQ(stack[c.frames.size()].module, "standin-host.exe");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CrashStack, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.fixture); });

} // namespace
