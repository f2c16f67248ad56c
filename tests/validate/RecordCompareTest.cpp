#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "ReportChecks.h"
#include "tests/support/TestFiles.h"

namespace {

using Json = nlohmann::json;

std::string ShippedModule() {
    return TestProgramFolder() + "\\TRNL.FLT";
}

std::string TrappedModule() {
    return TestProgramFolder() + "\\trapped\\TRNL.FLT";
}

// A run of --record or --compare with both reports, read back.
struct RegressionReports {
    ValidateRun run;
    Json json;
    XmlElement junit;
};

RegressionReports RunRegression(const std::string& module, const std::string& mode,
                                const std::string& record, const std::string& folder) {
    const std::string json = folder + "\\" + mode + ".json";
    const std::string junit = folder + "\\" + mode + ".xml";
    RegressionReports reports;
    reports.run = RunValidate({module, mode, record, "--json", json, "--junit", junit}, folder);
    reports.json = Json::parse(ReadFile(json), nullptr, false);
    std::string problem;
    EXPECT_TRUE(ReadXml(ReadFile(junit), reports.junit, problem)) << problem;
    return reports;
}

// The one step's line in the text report, its JSON object and its JUnit test case agree on
// its number, name and status.
void ExpectOneStep(const RegressionReports& reports, int number, const std::string& name,
                   const std::string& status) {
    const ValidateRun& run = reports.run;
    const bool failing = status == "fail" || status == "crash";
    std::string mark = status;
    for (char& c : mark) {
        c = failing ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    mark = "[" + mark + "] ";
    EXPECT_EQ(CheckLine(run, number).rfind(mark + std::to_string(number) + " " + name + ": ", 0),
              0u)
        << CheckLine(run, number);
    ASSERT_TRUE(reports.json.is_object());
    const Json& checks = reports.json.at("checks");
    ASSERT_EQ(checks.size(), 1u) << "the step runs instead of the checks";
    EXPECT_EQ(checks[0].at("number"), number);
    EXPECT_EQ(checks[0].at("name"), name);
    EXPECT_EQ(checks[0].at("status"), status);
    EXPECT_EQ(reports.json.at("regression").at("mode"), name);
    EXPECT_EQ(reports.json.at("regression").at("set").at("casesPerClass"), 256);
    ASSERT_EQ(reports.junit.children.size(), 1u);
    const std::vector<const XmlElement*> cases = reports.junit.children[0].Children("testcase");
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(*cases[0]->Attribute("name"), std::to_string(number) + " " + name);
    EXPECT_EQ(cases[0]->Children("failure").size(), status == "fail" ? 1u : 0u);
    EXPECT_EQ(cases[0]->Children("error").size(), status == "crash" ? 1u : 0u);
}

// The shipped file's record, made in the folder's "record": what every compare is held to.
std::string RecordShipped(const std::string& folder) {
    const std::string record = folder + "\\record";
    const RegressionReports reports = RunRegression(ShippedModule(), "--record", record, folder);
    EXPECT_EQ(reports.run.exitCode, 0) << reports.run.err;
    ExpectOneStep(reports, 10, "record", "pass");
    EXPECT_TRUE(Contains(CheckLine(reports.run, 10),
                         "regression set 1, 256 cases of each of 1 class recorded in "));
    const Json index = Json::parse(ReadFile(record + "\\index.json"), nullptr, false);
    EXPECT_TRUE(index.is_object());
    if (index.is_object()) {
        for (const char* field : {"path", "size", "sha256"}) {
            EXPECT_EQ(index.at("module").at(field), reports.json.at("module").at(field)) << field;
        }
        EXPECT_EQ(index.at("classes").size(), 1u);
        EXPECT_EQ(index.at("set").at("name"), "regression set 1");
    }
    return record;
}

// The trapped build of the same sources renders every case as the shipped one: no pixel and no
// PutPixels call differs.
TEST(ValidateRecordCompare, TheTrappedBuildRendersAsTheShippedOne) {
    const std::string folder = FreshTestFolder("validate-compare-trapped");
    const std::string record = RecordShipped(folder);
    const RegressionReports reports = RunRegression(TrappedModule(), "--compare", record, folder);
    const ValidateRun& run = reports.run;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectOneStep(reports, 11, "compare", "pass");
    EXPECT_TRUE(Contains(CheckLine(run, 11), "regression set 1, 256 cases of each of 1 class "
                                             "rendered as recorded from "));
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(
        run.lines[2].rfind(
            "recorded: " + reports.json["regression"]["recorded"]["path"].get<std::string>(), 0),
        0u)
        << run.lines[2];
    EXPECT_EQ(run.lines.back().rfind("result: renders as recorded - 1 pass, 0 warn, 0 fail", 0), 0u)
        << run.lines.back();
    EXPECT_EQ(reports.json.at("result").at("verdict"), "renders as recorded");
}

// A build whose marker stands one pixel to the right differs wherever the marker is drawn: each
// such case is listed with its pixels and the first PutPixels call that moved.
TEST(ValidateRecordCompare, FindsTheMovedCentre) {
    const std::string folder = FreshTestFolder("validate-compare-moved");
    const std::string record = RecordShipped(folder);
    const RegressionReports reports =
        RunRegression(FixturePath("MovedCentre"), "--compare", record, folder);
    const ValidateRun& run = reports.run;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    ExpectOneStep(reports, 11, "compare", "fail");
    const std::regex finding(
        "       class 0 case (\\d+) \\((\\d+) x (\\d+), [a-z ,]+\\): seen (\\d+) "
        "pixels? changed, call (\\d+) PutPixels\\((-?\\d+), (-?\\d+), 1\\) "
        "= [01], pixels [0-9a-f]{16}, expected call (\\d+) "
        "PutPixels\\((-?\\d+), (-?\\d+), 1\\) = [01], pixels [0-9a-f]{16} "
        "as recorded");
    int differing = 0;
    int moved = 0;
    int withPixels = 0;
    for (const std::string& line : run.lines) {
        std::smatch parts;
        if (!std::regex_match(line, parts, finding)) {
            EXPECT_NE(line.rfind("       ", 0), 0u) << "a finding of another form: " << line;
            continue;
        }
        ++differing;
        // A moved run may cover what the recorded one did, in a frame a pixel wide.
        withPixels += std::stoi(parts[4]) > 0;
        EXPECT_EQ(parts[5], parts[8]) << line;
        // Either a call of the same row one column over, or the same place, which the moved run
        // reached after one call more or less.
        moved += std::stoi(parts[6]) == std::stoi(parts[9]) + 1 && parts[7] == parts[10];
    }
    EXPECT_GT(differing, 50) << "most cases draw the marker";
    EXPECT_LT(differing, 256) << "some cases draw nothing: a marker off the frame";
    EXPECT_GT(moved, 0);
    EXPECT_GT(withPixels, differing / 2);
    EXPECT_EQ(CheckLine(run, 11).rfind(
                  "[FAIL] 11 compare: " + std::to_string(differing) + " findings", 0),
              0u)
        << CheckLine(run, 11);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(
        run.lines.back().rfind("result: does NOT render as recorded - 0 pass, 0 warn, 1 fail", 0),
        0u)
        << run.lines.back();
    const Json& findings = reports.json.at("checks")[0].at("findings");
    ASSERT_EQ(findings.size(), static_cast<std::size_t>(differing));
    EXPECT_EQ(findings[0].at("kind"), "fail");
    EXPECT_TRUE(std::regex_match(findings[0].at("what").get<std::string>(),
                                 std::regex("class 0 case \\d+ \\(.*\\)")));
}

// A module renders as its own record, whatever bytes its classes' names hold: the fixture's
// names carry XML's special characters, a control character and a byte of the Windows code
// page, which no JSON text holds as it is.
TEST(ValidateRecordCompare, AModuleRendersAsItsOwnRecordWhateverItsClassNames) {
    const std::string folder = FreshTestFolder("validate-compare-names");
    const std::string record = folder + "\\record";
    const std::string module = FixturePath("TwoClassesOneName");
    const RegressionReports recorded = RunRegression(module, "--record", record, folder);
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.err;
    const RegressionReports compared = RunRegression(module, "--compare", record, folder);
    EXPECT_EQ(compared.run.exitCode, 0) << CheckLine(compared.run, 11);
    ExpectOneStep(compared, 11, "compare", "pass");
}

// A module that crashes while the set renders is reported as a check that crashes, and leaves
// no record behind: a compare against the folder is then a usage error.
TEST(ValidateRecordCompare, ACrashWhileRecordingLeavesNoRecord) {
    const std::string folder = FreshTestFolder("validate-record-crash");
    const std::string record = folder + "\\record";
    const RegressionReports reports =
        RunRegression(FixturePath("CrashInRender"), "--record", record, folder);
    EXPECT_EQ(reports.run.exitCode, 1) << reports.run.err;
    ExpectOneStep(reports, 10, "record", "crash");
    EXPECT_TRUE(Contains(CheckLine(reports.run, 10),
                         "crashed with 0xC0000005 (access violation, writing 0x00000000 in "
                         "CrashInRender.flt+"));
    EXPECT_TRUE(Contains(CheckLine(reports.run, 10), "at step \"class 0 case 0 (1 x 1, "));
    EXPECT_FALSE(reports.json.at("checks")[0].at("stack").empty());
    const ValidateRun compare = RunValidate({ShippedModule(), "--compare", record}, folder);
    EXPECT_EQ(compare.exitCode, 2);
    EXPECT_TRUE(Contains(compare.err, "holds no record: no index.json to read")) << compare.err;
}

// A module whose SaveConfigure never returns is reported as hung at the class's default
// settings, within the limit of one call, by both the record and the compare.
TEST(ValidateRecordCompare, ASaveThatNeverReturnsHangsWithinTheCallLimit) {
    const std::string soundFolder = FreshTestFolder("validate-record-sound");
    const std::string sound = soundFolder + "\\record";
    ASSERT_EQ(
        RunRegression(FixturePath("SoundFilter"), "--record", sound, soundFolder).run.exitCode, 0);
    const std::string folder = FreshTestFolder("validate-record-save-hangs");
    const struct {
        const char* mode;
        int number;
        const char* name;
        std::string record;
    } runs[] = {{"--record", 10, "record", folder + "\\record"},
                {"--compare", 11, "compare", sound}};
    for (const auto& asked : runs) {
        const RegressionReports reports =
            RunRegression(FixturePath("SaveNeverReturns"), asked.mode, asked.record, folder);
        EXPECT_EQ(reports.run.exitCode, 1) << reports.run.err;
        const std::string line = CheckLine(reports.run, asked.number);
        EXPECT_EQ(line.rfind("[HANG] " + std::to_string(asked.number) + " " + asked.name +
                                 ": class 0 default settings did not return within 10 s",
                             0),
                  0u)
            << line;
        ASSERT_TRUE(reports.json.is_object());
        EXPECT_EQ(reports.json.at("checks")[0].at("status"), "hang");
    }
}

// --compare needs a folder that holds a record of the set; anything else is a usage error,
// before the module is loaded.
TEST(ValidateRecordCompare, AFolderWithoutARecordIsAUsageError) {
    const std::string folder = FullPath(FreshTestFolder("validate-compare-none"));
    const std::string empty = folder + "\\empty";
    ASSERT_TRUE(CreateDirectoryA(empty.c_str(), nullptr));
    const std::string other = folder + "\\other";
    ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
    {
        std::FILE* index = std::fopen((other + "\\index.json").c_str(), "w");
        ASSERT_NE(index, nullptr);
        std::fputs("{\"format\": \"something else\"}\n", index);
        std::fclose(index);
    }
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } usages[] = {
        {{ShippedModule(), "--compare", empty},
         "validate: --compare " + empty + " holds no record: no index.json to read"},
        {{ShippedModule(), "--compare", other},
         "validate: --compare " + other +
             " holds no record: its index.json is not one of \"standin-host validate record 1\""},
        {{ShippedModule(), "--compare", folder + "\\absent"},
         "validate: --compare " + folder + "\\absent is no folder"},
        {{ShippedModule(), "--record", empty, "--compare", other},
         "validate: --record runs no check and takes no --compare"},
        {{ShippedModule(), "--compare", empty, "--only", "render"},
         "validate: --compare runs no check and takes no --only"},
    };
    for (const auto& usage : usages) {
        const ValidateRun run = RunValidate(usage.arguments, folder);
        EXPECT_EQ(run.exitCode, 2) << usage.said;
        EXPECT_EQ(run.err.rfind(usage.said, 0), 0u) << run.err;
        EXPECT_TRUE(run.lines.empty()) << "no check ran";
    }
}

} // namespace
