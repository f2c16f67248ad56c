// The contract check on the modules that start a thread, set a timer, take a lock or allocate
// in a render: each call is reported with the function, the module's call site (held against
// the linker's map) and the step, in the text and the JSON report; nothing else fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ReportChecks.h"
#include "tests/support/LinkerMap.h"

namespace {

using Json = nlohmann::json;

struct ContractCase {
    const char* fixture;
    const char* status;             // check 8's
    const char* function;           // the one called
    bool fetched;                   // through GetProcAddress
    std::vector<std::string> steps; // of the findings, in order
    const char* caller;             // the fixture's function making the call, as its map names it
    const char* expected;           // what each finding expected instead
};

void PrintTo(const ContractCase& c, std::ostream* out) {
    *out << c.fixture;
}

const std::vector<std::string> RENDERS = {"class 0 Render of defaults (64 x 48)",
                                          "class 0 Render of defaults (1 x 1)",
                                          "class 0 Render of varied settings (64 x 48)",
                                          "class 0 Render of the saved settings (64 x 48)"};
constexpr char FILTER_RENDER[] = "?Render@FixtureFilter@";
constexpr char NO_LOCK[] =
    "no lock taken or waited on: the host calls its filters on its own threads";

const ContractCase CASES[] = {
    {"LockInRender", "fail", "EnterCriticalSection", false, RENDERS, FILTER_RENDER, NO_LOCK},
    // Link-time optimisation puts DllMain inside the run time's entry point, which calls it.
    {"ThreadInDllMain",
     "fail",
     "CreateThread",
     false,
     {"DllMain at load"},
     "_DllEntryPoint@12",
     "no thread started: the host calls its filters on its own threads"},
    {"TimerInShowControl",
     "fail",
     "SetTimer",
     false,
     {"class 0 ShowControl, ended by Esc"},
     "?ShowControl@FixtureFilter@",
     "no timer set: the host calls its filters on its own threads"},
    {"LockThroughGetProcAddress", "fail", "EnterCriticalSection", true, RENDERS, FILTER_RENDER,
     NO_LOCK},
    {"AllocateInRender", "warn", "malloc", false, RENDERS, FILTER_RENDER,
     "no allocation in Render"},
};

class ContractFixture : public ::testing::TestWithParam<ContractCase> {};

TEST_P(ContractFixture, ReportsEachCallWithItsSiteAndStep) {
    const ContractCase& c = GetParam();
    const std::string fixture = FixturePath(c.fixture);
    const LinkerMap map(fixture.substr(0, fixture.size() - 4) + ".map");
    ASSERT_FALSE(map.Empty());
    AskedRun asked;
    asked.module = fixture;
    const ReportedRun reported =
        RunWithReports(asked, FreshTestFolder(std::string("validate-contract-") + c.fixture));
    ExpectReportsHoldTheRun(reported, asked);
    const ValidateRun& run = reported.run;
    const bool warns = std::string(c.status) == "warn";
    EXPECT_EQ(run.exitCode, warns ? 0 : 1) << run.err;
    // Only the contract check finds anything; the dialogs check is above the level.
    for (const int number : {1, 2, 3, 4, 5, 7}) {
        EXPECT_EQ(CheckJson(reported, number).at("status"), "pass") << CheckLine(run, number);
    }
    const Json& check = CheckJson(reported, 8);
    EXPECT_EQ(check.at("status"), c.status);
    const std::string line = CheckLine(run, 8);
    EXPECT_EQ(line.rfind(warns ? "[warn] 8 contract: " : "[FAIL] 8 contract: ", 0), 0u) << line;

    const std::string file = std::string(c.fixture) + ".flt";
    const std::regex SEEN((warns ? "1 allocation: " : "") + std::string(c.function) +
                          (c.fetched ? " \\(fetched through GetProcAddress\\)" : "") +
                          " called from " + file +
                          "\\+0x([0-9A-F]+) \\(([A-Za-z]+)\\+0x([0-9A-F]+)\\)");
    const Json& findings = check.at("findings");
    ASSERT_EQ(findings.size(), c.steps.size()) << line;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Json& finding = findings[i];
        SCOPED_TRACE(finding.dump());
        EXPECT_EQ(finding.at("kind"), warns ? "warn" : "fail");
        EXPECT_EQ(finding.at("what"), c.steps[i]);
        const std::string seen = finding.at("seen");
        std::smatch site;
        ASSERT_TRUE(std::regex_match(seen, site, SEEN)) << seen;
        // The return address follows the call, in the function that makes it; the export
        // named is the nearest below it.
        const std::uint32_t offset = std::stoul(site[1], nullptr, 16);
        const std::uint32_t distance = std::stoul(site[3], nullptr, 16);
        EXPECT_TRUE(Contains(map.FunctionAt(offset - 1), c.caller)) << map.FunctionAt(offset - 1);
        EXPECT_TRUE(Contains(map.FunctionAt(offset - distance), "_" + site[2].str()))
            << map.FunctionAt(offset - distance);
        EXPECT_EQ(finding.at("expected"), c.expected);
        const std::string text = "       " + std::string(warns ? "warning: " : "") + c.steps[i] +
                                 ": seen " + seen + ", expected " +
                                 finding.at("expected").get<std::string>();
        EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), text), run.lines.end()) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ContractFixture, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.fixture); });

} // namespace
