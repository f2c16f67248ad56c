/*
 * Checks the version resource of the built module against the product's identity constants.
 * FileVersionInfo copies the resource into memory once, and its accessors then look up the fixed
 * part, the translation list and single strings in that copy. The tests first assert that a
 * resource was found, then compare the numeric fields and the strings of the one expected
 * translation.
 */
#include <windows.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "product/ProductIdentity.h"
#include "standin/WideText.h"
#include "tests/support/TarnelModule.h"

namespace {

// The file's version resource as Windows reads it for a file's properties and installers
// read it: through version.dll, from the file on disk, without loading it as a module.
class FileVersionInfo {
public:
    // An empty block stands for failure, whether the file has no resource (size 0) or reading it
    // fails after the size was given. Found reports that, so construction itself does not fail a
    // test.
    explicit FileVersionInfo(const std::string& path) {
        const std::wstring file = WideFromUtf8(path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
        if (size != 0) {
            block.resize(size);
            if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) {
                block.clear();
            }
        }
    }

    bool Found() const { return !block.empty(); }

    // The result points into the block, so it is valid only as long as this object lives.
    const VS_FIXEDFILEINFO* Fixed() const {
        UINT length = 0;
        return static_cast<const VS_FIXEDFILEINFO*>(Value(L"\\", length));
    }

    // Language and code page of each translation, as a list of words.
    std::vector<WORD> Translations() const {
        UINT length = 0;
        const auto* words = static_cast<const WORD*>(Value(L"\\VarFileInfo\\Translation", length));
        if (words == nullptr) {
            return {};
        }
        // The length is in bytes here: one translation takes 4 bytes and yields two words,
        // language first.
        return {words, words + length / sizeof(WORD)};
    }

    // The named text of one translation's string table; false when it has none.
    bool Text(WORD language, WORD codePage, const char* name, std::string& text) const {
        char table[16];
        // The table's key is both numbers as four hex digits each: 0x0409 and 1200 (0x04B0) give
        // 040904B0, which needs 9 of the 16 characters with its zero.
        std::snprintf(table, sizeof table, "%04X%04X", language, codePage);
        const std::wstring path =
            L"\\StringFileInfo\\" + WideFromUtf8(table) + L"\\" + WideFromUtf8(name);
        // For string values the length is counted in characters, unlike the byte count of the
        // translation list.
        UINT length = 0;
        const auto* value = static_cast<const wchar_t*>(Value(path.c_str(), length));
        if (value == nullptr) {
            return false;
        }
        // The length counts the terminating zero, where there is one.
        text = Utf8FromWide(value, length > 0 && value[length - 1] == L'\0' ? length - 1 : length);
        return true;
    }

private:
    // A failed read, an unknown path and an empty value all become null, so callers need a single
    // check before they use the pointer or the length.
    void* Value(const wchar_t* path, UINT& length) const {
        void* value = nullptr;
        if (!Found() || !VerQueryValueW(block.data(), path, &value, &length) || length == 0) {
            return nullptr;
        }
        return value;
    }

    // Not changed after construction, which keeps the pointers handed out by Value steady.
    std::vector<unsigned char> block;
};

std::string FileName(const std::string& path) {
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so a bare file name
    // comes back whole.
    return path.substr(path.find_last_of("\\/") + 1);
}

constexpr WORD ENGLISH_US = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD UTF16_CODE_PAGE = 1200;
// MAKELONG takes the low word first, so the minor number goes first; version 2.1 would be
// 0x00020001.
constexpr DWORD VERSION = MAKELONG(TARNEL_VERSION_MINOR, TARNEL_VERSION_MAJOR);

TEST(VersionInfoTest, FixedPartGivesTheVersionOfADllForWindowsNt) {
    const FileVersionInfo info(TarnelModulePath());
    ASSERT_TRUE(info.Found()) << TarnelModulePath() << " has no version resource";
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(fixed, nullptr);
    // The fixed signature and structure version that Windows defines for this record.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionMS, VERSION) << std::hex << fixed->dwFileVersionMS;
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, VERSION) << std::hex << fixed->dwProductVersionMS;
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    // Only flags whose bit is set in the mask are meaningful, hence the AND of the two.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug, patched or private";
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    // A date would make two builds differ.
    EXPECT_EQ(fixed->dwFileDateMS, 0u);
    EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

TEST(VersionInfoTest, TextsOfItsOneTranslationAreTheProductsIdentity) {
    const FileVersionInfo info(TarnelModulePath());
    ASSERT_TRUE(info.Found()) << TarnelModulePath() << " has no version resource";
    // An exact match: a second translation, or the two words in reverse order, fails here before
    // the strings are looked up under this pair.
    ASSERT_EQ(info.Translations(), (std::vector<WORD>{ENGLISH_US, UTF16_CODE_PAGE}));

    struct Field {
        const char* name;
        std::string expected;
    };
    const Field fields[] = {
        {"CompanyName", TARNEL_COMPANY_NAME},   {"FileDescription", TARNEL_FILE_DESCRIPTION},
        {"FileVersion", TARNEL_VERSION_NUMBER}, {"InternalName", TARNEL_INTERNAL_NAME},
        {"LegalCopyright", TARNEL_RIGHTS_LINE}, {"OriginalFilename", TARNEL_FILE_NAME},
        {"ProductName", TARNEL_PRODUCT_NAME},   {"ProductVersion", TARNEL_VERSION_NUMBER},
    };
    for (const Field& field : fields) {
        std::string text;
        // EXPECT lets the loop go on, so one run reports each absent or differing field.
        EXPECT_TRUE(info.Text(ENGLISH_US, UTF16_CODE_PAGE, field.name, text))
            << field.name << " is missing";
        EXPECT_EQ(text, field.expected) << field.name;
    }
    // The name it is shipped under, whichever build this is.
    EXPECT_EQ(FileName(TarnelModulePath()), TARNEL_FILE_NAME);
}

} // namespace
