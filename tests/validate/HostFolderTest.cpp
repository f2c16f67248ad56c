#include <gtest/gtest.h>

#include "ReportChecks.h"
#include "tests/support/TarnelModule.h"

namespace {

const char* const HOST_LIBRARIES[] = {"core.dll", "geom.dll", "util.dll", "bmm.dll", "flt.dll"};

// The findings under a check's line, without their indent.
std::vector<std::string> Findings(const ValidateRun& run, int number) {
    std::vector<std::string> findings;
    bool under = false;
    for (const std::string& line : run.lines) {
        if (line.rfind("       ", 0) == 0) {
            if (under) {
                findings.push_back(line.substr(7));
            }
        } else {
            under = line == CheckLine(run, number);
        }
    }
    return findings;
}

struct HostedModule {
    const char* name;
    std::string path;
    int imports; // from the host's libraries
    int slots;   // of ImageFilter's vtable that its filter keeps from the host
};

void PrintTo(const HostedModule& module, std::ostream* out) {
    *out << module.name;
}

class ValidateHostFolder : public ::testing::TestWithParam<HostedModule> {};

// A run at level 1 against a host folder, with its JSON and JUnit reports, which name the
// folder as the text report's header does.
ReportedRun RunAgainstHost(const std::string& module, const std::string& host,
                           const std::string& folder) {
    AskedRun asked;
    asked.module = module;
    asked.level = 1;
    asked.hostDir = host;
    ReportedRun reported = RunWithReports(asked, folder);
    ExpectReportsHoldTheRun(reported, asked);
    return reported;
}

// The stand-in's own folder is a host installation whose libraries hold all that the module
// imports, and whose ImageFilter vtable is the one the module's filter was built against. Its
// flt.dll folds operations of the same code into one address: ShowControl, which the sound
// fixture keeps, with LoadConfigure and SaveConfigure. Each name at the address counts.
TEST_P(ValidateHostFolder, TheStandInsOwnFolderPasses) {
    const HostedModule& module = GetParam();
    const std::string folder = FreshTestFolder(std::string("validate-host-") + module.name);
    const std::string host = FullPath(TestProgramFolder());
    const ReportedRun reported = RunAgainstHost(module.path, host, folder);
    const ValidateRun& run = reported.run;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reported.json.value("hostFolder", ""), host);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(Contains(run.lines.front(), ", host " + host));
    const std::string line = CheckLine(run, 1);
    EXPECT_EQ(line.rfind("[pass] 1 image: ", 0), 0u) << line;
    EXPECT_TRUE(Contains(line, "; " + std::to_string(module.imports) +
                                   " functions imported from the host's libraries, all in "
                                   "ours; all exported by the host's libraries in " +
                                   host + " too; the host's ImageFilter vtable agrees at the " +
                                   std::to_string(module.slots) +
                                   " slots the filters keep from the host"));
}

INSTANTIATE_TEST_SUITE_P(Modules, ValidateHostFolder,
                         ::testing::Values(HostedModule{"TRNL", TarnelModulePath(), 23, 9},
                                           HostedModule{"SoundFilter", FixturePath("SoundFilter"),
                                                        13, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flt.dll built from declarations with SetSource and SetMask in each other's places exports
// the same names, so the loader takes TRNL.FLT, and the filter would call the one for the
// other. Only the vtable shows it, at both slots.
TEST(ValidateSwappedHost, FailsAtTheSwappedSlots) {
    const std::string folder = FreshTestFolder("validate-host-swapped");
    const std::string host =
        FullPath(TestProgramFolder() + "\\..\\validate-fixtures\\swapped-host");
    const ReportedRun reported = RunAgainstHost(TarnelModulePath(), host, folder);
    const ValidateRun& run = reported.run;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CheckLine(run, 1).rfind("[FAIL] 1 image: 2 findings", 0), 0u) << CheckLine(run, 1);
    EXPECT_EQ(reported.json.value("hostFolder", ""), host);
    const std::string source =
        "?SetSource@ImageFilter@@UAEXPAVBitmap@@@Z (void ImageFilter::SetSource(Bitmap*))";
    const std::string mask =
        "?SetMask@ImageFilter@@UAEXPAVBitmap@@@Z (void ImageFilter::SetMask(Bitmap*))";
    EXPECT_EQ(Findings(run, 1),
              (std::vector<std::string>{
                  "class 0 ImageFilter vtable slot 8: seen the host's " + mask + ", expected " +
                      source + ", which the filter imports for that slot",
                  "class 0 ImageFilter vtable slot 10: seen the host's " + source + ", expected " +
                      mask + ", which the filter imports for that slot"}));
    // Findings of check 1 like any other: what, seen and expected apart.
    const nlohmann::json& findings = CheckJson(reported, 1).at("findings");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].at("kind"), "fail");
    EXPECT_EQ(findings[0].at("what"), "class 0 ImageFilter vtable slot 8");
    EXPECT_EQ(findings[0].at("seen"), "the host's " + mask);
    EXPECT_EQ(findings[0].at("expected"), source + ", which the filter imports for that slot");
    EXPECT_EQ(findings[1].at("what"), "class 0 ImageFilter vtable slot 10");
    // The module itself is sound: against our libraries the later checks pass.
    for (const int number : {2, 3}) {
        EXPECT_EQ(CheckLine(run, number).rfind("[pass]", 0), 0u) << CheckLine(run, number);
    }
}

struct BrokenHost {
    const char* name;
    const char* library;            // the library the case replaces
    const char* replacement;        // the library copied in its place, or null for none
    std::size_t count;              // findings of the image check
    std::vector<std::string> first; // how the first findings start; HOST stands for the folder
};

const BrokenHost BROKEN_HOSTS[] = {
    {"GeomWithoutGeometry",
     "geom.dll",
     "util.dll",
     2,
     {"import from geom.dll: seen ??0Color@@QAE@K@Z (Color::Color(unsigned long)), expected a "
      "function the host's geom.dll exports",
      "import from geom.dll: seen ??D@YA?AUPoint3@@ABU0@ABVMatrix3@@@Z (Point3 operator*(const "
      "Point3&, const Matrix3&)), expected a function the host's geom.dll exports"}},
    {"NoBmm",
     "bmm.dll",
     nullptr,
     2,
     {"the host's bmm.dll in HOST cannot be read (cannot open it (",
      "the host's bmm.dll in HOST cannot be read (cannot open it ("}},
    // A flt.dll without ImageFilter: each of the eleven imports from it is missing, and it has
    // no vtable to compare with.
    {"FltWithoutImageFilter",
     "flt.dll",
     "bmm.dll",
     11,
     {"import from flt.dll: seen ??0ImageFilter@@QAE@XZ (ImageFilter::ImageFilter()), expected "
      "a function the host's flt.dll exports",
      "import from flt.dll: seen ??1ImageFilter@@UAE@XZ (ImageFilter::~ImageFilter()), expected "
      "a function the host's flt.dll exports"}},
};

std::string WithHost(std::string text, const std::string& host) {
    const std::size_t at = text.find("HOST");
    return at == std::string::npos ? text : text.replace(at, 4, host);
}

void PrintTo(const BrokenHost& broken, std::ostream* out) {
    *out << broken.name;
}

class ValidateBrokenHost : public ::testing::TestWithParam<BrokenHost> {};

// A host folder (its name with a space) that lacks what the module imports fails the image
// check, each missing name listed decorated and readable.
TEST_P(ValidateBrokenHost, ListsWhatTheHostLacks) {
    const BrokenHost& broken = GetParam();
    const std::string folder = FreshTestFolder(std::string("validate-host-") + broken.name);
    const std::string host = FullPath(folder + "\\host folder");
    ASSERT_TRUE(CreateDirectoryA(host.c_str(), nullptr));
    for (const char* library : HOST_LIBRARIES) {
        const std::string source = std::string(library) == broken.library
                                       ? (broken.replacement ? broken.replacement : "")
                                       : library;
        if (!source.empty()) {
            ASSERT_TRUE(CopyFileA((TestProgramFolder() + "\\" + source).c_str(),
                                  (host + "\\" + library).c_str(), FALSE))
                << source;
        }
    }
    const ReportedRun reported = RunAgainstHost(TarnelModulePath(), host, folder);
    const ValidateRun& run = reported.run;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(CheckLine(run, 1).rfind("[FAIL] 1 image: ", 0), 0u) << CheckLine(run, 1);
    const std::vector<std::string> findings = Findings(run, 1);
    ASSERT_EQ(findings.size(), broken.count) << CheckLine(run, 1);
    for (std::size_t i = 0; i < broken.first.size(); ++i) {
        const std::string expected = WithHost(broken.first[i], host);
        EXPECT_EQ(findings[i].rfind(expected, 0), 0u) << findings[i] << "\n" << expected;
    }
    for (const std::string& finding : findings) {
        EXPECT_FALSE(Contains(finding, "vtable")) << finding;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ValidateBrokenHost, ::testing::ValuesIn(BROKEN_HOSTS),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
