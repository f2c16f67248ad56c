#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/LoadedImage.h"
#include "tests/support/TarnelModule.h"

namespace {

// Reads the loaded image's own directories, as the loader saw them.
class ModuleImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        base = reinterpret_cast<const BYTE*>(tarnel.module);
        nt = ImageHeaders(tarnel.module);
    }

    // The linker packs the directories' tables without aligning them.
    template <class T> T Read(DWORD rva) const {
        T value;
        std::memcpy(&value, base + rva, sizeof value);
        return value;
    }
    const char* Text(DWORD rva) const { return reinterpret_cast<const char*>(base + rva); }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const {
        return nt->OptionalHeader.DataDirectory[index];
    }

    TarnelModule tarnel;
    const BYTE* base = nullptr;
    const IMAGE_NT_HEADERS32* nt = nullptr;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST_F(ModuleImage, IsA32BitDllWhoseExportDirectoryNamesIt) {
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_TRUE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL);
    const auto exports =
        Read<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
    EXPECT_STREQ(Text(exports.Name), "TRNL.FLT");
    EXPECT_EQ(exports.Base, 1u);
    EXPECT_EQ(exports.NumberOfFunctions, 4u);
    ASSERT_EQ(exports.NumberOfNames, 4u);

    const char* expected[] = {"LibDescription", "LibNumberClasses", "LibClassDesc", "LibVersion"};
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        const std::string name = Text(Read<DWORD>(exports.AddressOfNames + 4 * i));
        const int ordinal =
            Read<WORD>(exports.AddressOfNameOrdinals + 2 * i) + static_cast<int>(exports.Base);
        ASSERT_GE(ordinal, 1);
        ASSERT_LE(ordinal, 4);
        EXPECT_EQ(name, expected[ordinal - 1]);
    }
}

// What a plug-in of the host may import from: the host's five libraries, each of which but
// util.dll it needs, and beside them only the system's own DLLs; no compiler's run time, no
// stand-in. util.dll's one routine, assert1, is reached only by the node table's index check,
// which the picker's count test leaves no bad index to make, so the linker drops it.
TEST_F(ModuleImage, ImportsTheHostsLibrariesAndOnlySystemDllsBesideThem) {
    struct Importable {
        const char* dll;
        bool required;
    };
    const Importable table[] = {
        {"core.dll", true},    {"geom.dll", true},      {"util.dll", false},
        {"bmm.dll", true},     {"flt.dll", true},       {"kernel32.dll", false},
        {"user32.dll", false}, {"comctl32.dll", false}, {"msvcrt.dll", false},
    };
    const auto& directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    std::vector<std::string> imported;
    for (DWORD at = directory.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto entry = Read<IMAGE_IMPORT_DESCRIPTOR>(at);
        if (entry.Name == 0) {
            break;
        }
        imported.push_back(Lower(Text(entry.Name)));
    }
    for (const std::string& name : imported) {
        const bool listed = std::any_of(std::begin(table), std::end(table),
                                        [&](const Importable& i) { return name == i.dll; });
        EXPECT_TRUE(listed) << name << " is not a DLL a plug-in may import from";
        EXPECT_EQ(std::count(imported.begin(), imported.end(), name), 1) << name;
    }
    for (const Importable& i : table) {
        if (i.required) {
            EXPECT_NE(std::find(imported.begin(), imported.end(), i.dll), imported.end())
                << i.dll << " is not imported";
        }
    }
}

} // namespace
