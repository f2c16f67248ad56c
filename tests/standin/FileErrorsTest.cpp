// What the program and the validator say when a file they are given is not what it should be:
// the system's words for the Windows error with the file filled in where the words leave a
// place for it, and a folder called a folder.
#include <gtest/gtest.h>

#include <regex>
#include <windows.h>

#include "tests/support/HostProgram.h"

namespace {

enum class Thing { Folder, TextFile, Missing };

struct FileCase {
    const char* name;
    Thing thing; // what stands at {thing}, the file module.flt of the folder {plugins}
    std::vector<std::string> arguments;
    int exitCode;
    bool onOutput; // where the fragments are said: the standard output, else the error output
    std::vector<std::string> said;
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Filled(std::string text, const std::string& folder) {
    const std::pair<std::string, std::string> fields[] = {
        {"{thing}", folder + "\\plugins\\module.flt"},
        {"{plugins}", folder + "\\plugins"},
        {"{folder}", folder},
    };
    for (const auto& field : fields) {
        for (std::size_t at; (at = text.find(field.first)) != std::string::npos;) {
            text.replace(at, field.first.size(), field.second);
        }
    }
    return text;
}

const FileCase CASES[] = {
    {"ValidateAFolder",
     Thing::Folder,
     {"validate", "{thing}", "--level", "2"},
     1,
     true,
     {"file: seen cannot open it (a folder, not a file)",
      "load: seen LoadLibrary failed (a folder, not a file)"}},
    {"ValidateAFileThatIsNoModule",
     Thing::TextFile,
     {"validate", "{thing}", "--level", "2"},
     1,
     true,
     {"file: seen no MZ header",
      "load: seen LoadLibrary failed (Windows error 193: Bad EXE format for {thing})"}},
    {"ValidateAMissingFile",
     Thing::Missing,
     {"validate", "{thing}", "--level", "2"},
     1,
     true,
     {"file: seen cannot open it (Windows error 2: File not found)",
      "load: seen LoadLibrary failed (Windows error 126: Module not found)"}},
    {"ValidateWithALogInAMissingFolder",
     Thing::TextFile,
     {"validate", "{thing}", "--log", "{folder}\\missing\\log.txt"},
     2,
     false,
     {"validate: cannot write the log {folder}\\missing\\log.txt (Windows error 3: Path not "
      "found)"}},
    {"ListAFileThatIsNoModule",
     Thing::TextFile,
     {"list", "{plugins}"},
     1,
     false,
     {"list: skipped {thing}: does not load (Windows error 193: Bad EXE format for {thing})"}},
    {"ListAFileAsTheFolder",
     Thing::TextFile,
     {"list", "{thing}"},
     1,
     false,
     {"list: skipped {thing}: cannot read the folder (a file, not a folder)"}},
    {"RenderAFolderAsTheScene",
     Thing::Folder,
     {"render", "{thing}"},
     1,
     false,
     {"render: {thing}: cannot open the scene file (a folder, not a file)"}},
};

class FileErrors : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileErrors, NameTheProblemInFull) {
    const FileCase& c = GetParam();
    // As the validator names the module: a full path, with no "..\" in it.
    char full[MAX_PATH];
    const std::string fresh = FreshTestFolder(std::string("FileErrors-") + c.name);
    const DWORD length = GetFullPathNameA(fresh.c_str(), MAX_PATH, full, nullptr);
    ASSERT_TRUE(length > 0 && length < MAX_PATH) << fresh;
    const std::string folder(full, length);
    const std::string thing = Filled("{thing}", folder);
    CreateDirectoryA(Filled("{plugins}", folder).c_str(), nullptr);
    if (c.thing == Thing::Folder) {
        ASSERT_TRUE(CreateDirectoryA(thing.c_str(), nullptr));
    } else if (c.thing == Thing::TextFile) {
        WriteFile(thing, "a note left where a module belongs\n");
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(Filled(argument, folder));
    }
    const HostRun run = RunHost(arguments, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    for (const std::string& said : c.said) {
        EXPECT_TRUE(Contains(c.onOutput ? run.out : run.err, Filled(said, folder)));
    }
    // No placeholder of the system's texts is left unfilled.
    const std::regex placeholder("%[0-9]");
    EXPECT_FALSE(std::regex_search(run.out, placeholder)) << run.out;
    EXPECT_FALSE(std::regex_search(run.err, placeholder)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileErrors, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
