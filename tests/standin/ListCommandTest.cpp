#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include "tests/support/HostProgram.h"
#include "tests/support/TarnelModule.h"

namespace {

bool AnyLineWith(const std::vector<std::string>& lines, const std::string& a,
                 const std::string& b) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

// A plug-in folder as an install may leave it: the real module beside a damaged file, a DLL
// that is no plug-in, and a module built for another host.
TEST(ListCommand, ListsTheRealModuleAndReportsAndSkipsTheOthers) {
    const std::string folder = FreshTestFolder("ListCommand");
    const std::string plugins = folder + "\\plugins";
    const std::string fixtures = TestProgramFolder() + "\\..\\standin-fixtures";
    CreateDirectoryA(plugins.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(TarnelModulePath().c_str(), (plugins + "\\TRNL.FLT").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((fixtures + "\\NoExports.flt").c_str(),
                          (plugins + "\\NoExports.Flt").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((fixtures + "\\OtherHostVersion.flt").c_str(),
                          (plugins + "\\OtherHostVersion.flt").c_str(), FALSE));
    WriteFile(plugins + "\\broken.flt", "MZ but nothing a loader could use");
    WriteFile(plugins + "\\notes.txt", "not a module at all");

    const HostRun run = RunHost({"list", plugins}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;

    const std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_TRUE(Contains(out[0], "TRNL.FLT: Tarnel Generator"));
    EXPECT_EQ(out[1], "  class \"Tarnel\"  category \"Image Filter\"  super-class 0xE00  "
                      "class id 0x1D995372 0x43E956E9");

    const std::vector<std::string> err = Lines(run.err);
    EXPECT_EQ(err.size(), 3u) << run.err;
    EXPECT_TRUE(AnyLineWith(err, "broken.flt", "does not load")) << run.err;
    EXPECT_TRUE(AnyLineWith(err, "NoExports.Flt", "no LibDescription export")) << run.err;
    EXPECT_TRUE(AnyLineWith(err, "OtherHostVersion.flt", "version 100, this host needs 110"))
        << run.err;
}

// Beside the program stand the host's libraries, which are no plug-ins, and the folder of the
// trapped build: only the shipped module lists, and nothing is reported as skipped.
TEST(ListCommand, FindsOnlyTheModuleInTheProgramsOwnFolder) {
    const std::string folder = FreshTestFolder("ListCommandProgramFolder");
    const std::string programFolder = TestProgramFolder();
    ASSERT_TRUE(FileExists(programFolder + "\\core.dll"));
    const HostRun run = RunHost({"list", programFolder}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const std::vector<std::string> out = Lines(run.out);
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_EQ(out[0].rfind(programFolder + "\\TRNL.FLT: Tarnel Generator", 0), 0u) << out[0];
    EXPECT_TRUE(Contains(out[1], "class \"Tarnel\""));
}

// Two copies of the module in one folder offer one class identifier. The host keeps the one
// it loads first, by name as Windows lists a folder (ignoring case), lists only that one, and
// names the other on the error output in list and in render alike.
TEST(ListCommand, OfTwoModulesWithOneClassIdKeepsTheFirstByName) {
    struct Case {
        const char* kept;
        const char* other;
    };
    const Case cases[] = {
        {"TRNL.FLT", "TRNL2.FLT"},
        // By bytes "TRNL.FLT" comes first: 'R' is below 'a'.
        {"tarnel.flt", "TRNL.FLT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " before " + c.other);
        const std::string folder = FreshTestFolder(std::string("ListCommandTwice-") + c.kept);
        const std::string plugins = folder + "\\plugins";
        CreateDirectoryA(plugins.c_str(), nullptr);
        const std::string kept = plugins + "\\" + c.kept;
        const std::string other = plugins + "\\" + c.other;
        ASSERT_TRUE(CopyFileA(TarnelModulePath().c_str(), other.c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(TarnelModulePath().c_str(), kept.c_str(), FALSE));
        const std::string skipped = "skipped " + other +
                                    ": class \"Tarnel\" has class id 0x1D995372 0x43E956E9, the id "
                                    "of class \"Tarnel\" in " +
                                    kept + ", which loaded first and is kept\n";

        const HostRun list = RunHost({"list", plugins}, folder);
        EXPECT_EQ(list.exitCode, 0) << list.err;
        EXPECT_EQ(list.err, "list: " + skipped);
        const std::vector<std::string> out = Lines(list.out);
        ASSERT_EQ(out.size(), 2u) << list.out;
        EXPECT_EQ(out[0].rfind(kept + ": Tarnel Generator", 0), 0u) << out[0];
        EXPECT_TRUE(Contains(out[1], "class id 0x1D995372 0x43E956E9"));

        const HostRun render =
            RunHost({"render", "--out", folder + "\\out", "--plugins", plugins}, folder);
        EXPECT_EQ(render.exitCode, 0) << render.err;
        EXPECT_EQ(render.err, "render: " + skipped);
        EXPECT_TRUE(Contains(render.out, "contact sheet: "));
    }
}

TEST(ListCommand, FailsWhenNoModuleLists) {
    const std::string folder = FreshTestFolder("ListCommandEmpty");
    const std::string plugins = folder + "\\plugins";
    CreateDirectoryA(plugins.c_str(), nullptr);
    struct Case {
        const char* what;
        std::string folder;
        const char* message;
    };
    const Case cases[] = {
        {"an empty folder", plugins, "no plug-in modules"},
        {"no folder", folder + "\\missing", "cannot read the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun run = RunHost({"list", c.folder}, folder);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.empty()) << run.out;
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message));
    }
}

} // namespace
