#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/TarnelModule.h"

namespace {

// Reads the loaded image's own directories, as the loader saw them.
class ModuleImage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        base = reinterpret_cast<const BYTE*>(tarnel.module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    }

    template <class T> const T* At(DWORD rva) const {
        return reinterpret_cast<const T*>(base + rva);
    }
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
    const auto* exports =
        At<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress);
    EXPECT_STREQ(At<char>(exports->Name), "TRNL.FLT");
    EXPECT_EQ(exports->Base, 1u);
    EXPECT_EQ(exports->NumberOfFunctions, 4u);
    ASSERT_EQ(exports->NumberOfNames, 4u);

    const DWORD* names = At<DWORD>(exports->AddressOfNames);
    const WORD* ordinals = At<WORD>(exports->AddressOfNameOrdinals);
    const char* expected[] = {"LibDescription", "LibNumberClasses", "LibClassDesc", "LibVersion"};
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        const std::string name = At<char>(names[i]);
        const int ordinal = ordinals[i] + static_cast<int>(exports->Base);
        ASSERT_GE(ordinal, 1);
        ASSERT_LE(ordinal, 4);
        EXPECT_EQ(name, expected[ordinal - 1]);
    }
}

TEST_F(ModuleImage, ImportsOnlySystemDllsAndTheHostsLibrary) {
    const auto& directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    std::vector<std::string> imported;
    for (const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        imported.push_back(Lower(At<char>(entry->Name)));
    }
    const std::vector<std::string> allowed = {"kernel32.dll", "user32.dll", "comctl32.dll",
                                              "msvcrt.dll",   "gdi32.dll",  "standin.dll"};
    for (const std::string& name : imported) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name;
        EXPECT_EQ(name.find("libstdc++"), std::string::npos);
        EXPECT_EQ(name.find("libgcc"), std::string::npos);
        EXPECT_EQ(name.find("winpthread"), std::string::npos);
    }
    EXPECT_NE(std::find(imported.begin(), imported.end(), "standin.dll"), imported.end());
}

} // namespace
