/*
 * Checks the resources inside the built module against tables written out here. One test
 * enumerates the whole resource directory, a parameterized one parses each dialog template and
 * compares it field by field, and the last compares the logo bitmap with its file on disk. Each
 * test loads the module first and stops if that fails, because every lookup needs its handle.
 */
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "dialogs/resource.h"
#include "product/ProductIdentity.h"
#include "tests/support/TarnelModule.h"

namespace {

constexpr WORD ENGLISH_US = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
// The style bits that all controls in both tables share; each row adds only its own.
constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;

// One row of a dialog table. Positions and sizes are in dialog units, as the template stores them,
// and an id of -1 marks a control that code does not look up by id.
struct ExpectedControl {
    NameOrOrdinal windowClass;
    int id;
    NameOrOrdinal text;
    int x, y, width, height;
    DWORD style;
};

// The order of the controls matters, since the test compares them by index; it is also their tab
// order in the dialog.
struct ExpectedDialog {
    int id;
    std::string caption;
    DWORD style;
    int width, height;
    std::vector<ExpectedControl> controls;
};

// Predefined window classes are stored in a template as numbers, while the custom controls below
// are stored by name.
const NameOrOrdinal BUTTON = Ordinal(BUTTON_CLASS);
const NameOrOrdinal STATIC = Ordinal(STATIC_CLASS);

// This dialog carries WS_VISIBLE and the control dialog does not, so the two style values are not
// interchangeable.
const ExpectedDialog ABOUT_DIALOG = {
    101,
    "About Tarnel Generator",
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    189,
    120,
    {
        {BUTTON, -1, Named(""), 14, 2, 160, 95, CHILD | BS_GROUPBOX},
        {STATIC, -1, Named("Tarnel Generator"), 16, 36, 156, 8, CHILD | SS_CENTER | WS_GROUP},
        {STATIC, -1, Named("Version 1.0"), 16, 47, 156, 8, CHILD | SS_CENTER | WS_GROUP},
        {STATIC, -1, Named(TARNEL_AUTHOR_LINE), 16, 58, 156, 8, CHILD | SS_CENTER | WS_GROUP},
        {STATIC, -1, Named(TARNEL_RIGHTS_LINE), 16, 69, 156, 8, CHILD | SS_CENTER | WS_GROUP},
        {BUTTON, IDOK, Named("OK"), 69, 101, 50, 14, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {STATIC, -1, Ordinal(201), 51, 12, 90, 15, CHILD | SS_BITMAP},
        {STATIC, -1, Named(TARNEL_WEB_ADDRESS), 16, 80, 156, 8, CHILD | SS_CENTER | WS_GROUP},
    },
};

const ExpectedDialog CONTROL_DIALOG = {
    102,
    "Tarnel Control",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    189,
    115,
    {
        {BUTTON, -1, Named(""), 3, 0, 184, 32, CHILD | BS_GROUPBOX},
        {STATIC, -1, Named("Tarnel Generator, Version 1.0"), 5, 8, 180, 8,
         CHILD | SS_CENTER | WS_GROUP},
        {STATIC, -1, Named(TARNEL_RIGHTS_LINE), 5, 19, 180, 8, CHILD | SS_CENTER | WS_GROUP},
        {BUTTON, -1, Named(" Object "), 3, 34, 184, 30, CHILD | BS_GROUPBOX},
        {STATIC, IDC_NODE_NAME, Named("Undefined"), 11, 47, 120, 8, CHILD | SS_LEFT | WS_GROUP},
        {BUTTON, IDC_BROWSE, Named("Browse..."), 140, 45, 40, 12,
         CHILD | BS_PUSHBUTTON | WS_TABSTOP},
        {STATIC, -1, Named("Size :"), 10, 75, 20, 8, CHILD | SS_LEFT | WS_GROUP},
        {Named("CustEdit"), IDC_SIZE_EDIT, Named(""), 35, 74, 35, 10, CHILD | WS_TABSTOP},
        {Named("SpinnerControl"), IDC_SIZE_SPINNER, Named(""), 70, 74, 7, 10, CHILD},
        {STATIC, -1, Named("Color :"), 100, 75, 20, 8, CHILD | SS_LEFT | WS_GROUP},
        {Named("ColorSwatch"), IDC_COLOR_SWATCH, Named("Color"), 125, 72, 50, 14,
         CHILD | WS_TABSTOP},
        {BUTTON, IDOK, Named("OK"), 34, 95, 50, 14, CHILD | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {BUTTON, IDCANCEL, Named("Cancel"), 104, 95, 50, 14, CHILD | BS_PUSHBUTTON | WS_TABSTOP},
    },
};

// Marks which form a name has, for failure messages: ordinal 201 gives #201, while text comes out
// in quotes. A negative ordinal means that the text counts.
std::string Describe(const NameOrOrdinal& name) {
    return name.ordinal >= 0 ? "#" + std::to_string(name.ordinal) : "\"" + name.text + "\"";
}

// The resource's bytes, found and loaded as the dialog service finds and loads them.
std::vector<unsigned char> ResourceBytes(HMODULE module, LPCSTR type, int id) {
    // Asks for one exact language. A resource that is missing gives an empty vector, which the
    // callers' later checks on size or parsing have to catch.
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), ENGLISH_US);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    if (bytes == nullptr) {
        return {};
    }
    return {bytes, bytes + SizeofResource(module, found)};
}

// The vector's address travels through the enumeration as its LONG_PTR argument, and TRUE asks for
// the next language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

std::vector<WORD> Languages(HMODULE module, LPCSTR type, int id) {
    std::vector<WORD> languages;
    EnumResourceLanguagesA(module, type, MAKEINTRESOURCEA(id), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

// A type or name of the resource directory: its number, or its text.
std::string ResourceKey(LPCSTR key) {
    // Windows passes either a string pointer or a small number in the same parameter, so the
    // number must be ruled out before the key is read as text.
    if (!IS_INTRESOURCE(key)) {
        return key;
    }
    const int number = static_cast<int>(reinterpret_cast<ULONG_PTR>(key));
    const std::pair<int, const char*> types[] = {{2, "bitmap"}, {5, "dialog"}, {16, "version"}};
    for (const auto& [type, name] : types) {
        if (number == type) {
            return name;
        }
    }
    return "#" + std::to_string(number);
}

// For a dialog numbered 101 in US English, 0x0409, this gives "dialog #101 language 0409".
std::string ResourceEntry(LPCSTR type, LPCSTR name, WORD language) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", language);
    return ResourceKey(type) + " " + ResourceKey(name) + " language " + hex;
}

BOOL CALLBACK CollectEntry(HMODULE, LPCSTR type, LPCSTR name, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(
        ResourceEntry(type, name, language));
    return TRUE;
}

// The middle level of a nested enumeration: types lead to names and names to languages, with the
// same list handed down. Returning the inner result lets a failure stop the outer levels as well.
BOOL CALLBACK CollectName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR list) {
    return EnumResourceLanguagesA(module, type, name, CollectEntry, list);
}

BOOL CALLBACK CollectType(HMODULE module, LPSTR type, LONG_PTR list) {
    return EnumResourceNamesA(module, type, CollectName, list);
}

// Every resource the module carries, each in one language: a stray or a missing one shows.
TEST(ModuleResourceDirectoryTest, HoldsTheDialogsTheLogoAndTheVersionAndNothingElse) {
    TarnelModule module;
    ASSERT_TRUE(module.Loaded());
    std::vector<std::string> entries;
    ASSERT_TRUE(
        EnumResourceTypesA(module.module, CollectType, reinterpret_cast<LONG_PTR>(&entries)));
    // The vectors are compared in order, so the rows follow the directory's order: types 2, 5 and
    // 16, then ascending numbers within a type.
    const std::vector<std::string> expected = {
        ResourceEntry(RT_BITMAP, MAKEINTRESOURCEA(TARNEL_LOGO_BITMAP), ENGLISH_US),
        ResourceEntry(RT_DIALOG, MAKEINTRESOURCEA(TARNEL_ABOUT_DIALOG), ENGLISH_US),
        ResourceEntry(RT_DIALOG, MAKEINTRESOURCEA(TARNEL_CONTROL_DIALOG), ENGLISH_US),
        ResourceEntry(RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO), ENGLISH_US),
    };
    EXPECT_EQ(entries, expected);
}

class ModuleResourcesTest : public testing::TestWithParam<const ExpectedDialog*> {
protected:
    TarnelModule module;
};

TEST_P(ModuleResourcesTest, TemplateMatchesItsTableFieldByField) {
    const ExpectedDialog& expected = *GetParam();
    ASSERT_TRUE(module.Loaded());
    // Comparing the whole list also catches a second language version, which the lookup by exact
    // language would never show.
    EXPECT_EQ(Languages(module.module, RT_DIALOG, expected.id), std::vector<WORD>{ENGLISH_US});
    const std::vector<unsigned char> bytes = ResourceBytes(module.module, RT_DIALOG, expected.id);
    DialogTemplate dialog;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), dialog));

    EXPECT_EQ(dialog.style, expected.style);
    EXPECT_EQ(dialog.extendedStyle, 0u);
    EXPECT_EQ(dialog.caption, expected.caption);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.typeface, "MS Sans Serif");
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_EQ(dialog.width, expected.width);
    EXPECT_EQ(dialog.height, expected.height);
    EXPECT_EQ(dialog.menu, Named(""));
    EXPECT_EQ(dialog.windowClass, Named("")); // the standard dialog class

    // The loop indexes both lists together, so a differing count has to end the test here.
    ASSERT_EQ(dialog.controls.size(), expected.controls.size());
    for (std::size_t i = 0; i < expected.controls.size(); ++i) {
        const ExpectedControl& want = expected.controls[i];
        const ControlTemplate& got = dialog.controls[i];
        // Counts from 1, so that the message names the control by its place in the table.
        SCOPED_TRACE("control " + std::to_string(i + 1) + " " + Describe(want.text));
        EXPECT_TRUE(SameWindowClass(got.windowClass, want.windowClass))
            << Describe(got.windowClass);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.text, want.text) << Describe(got.text);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.style, want.style) << std::hex << got.style;
        EXPECT_EQ(got.extendedStyle, 0u);
        EXPECT_EQ(got.extraBytes, 0);
    }
}

// The tables go in by address, and the dialog number makes the test name readable, such as
// Template101.
INSTANTIATE_TEST_SUITE_P(Templates, ModuleResourcesTest,
                         testing::Values(&ABOUT_DIALOG, &CONTROL_DIALOG),
                         [](const testing::TestParamInfo<const ExpectedDialog*>& info) {
                             return "Template" + std::to_string(info.param->id);
                         });

// Copies the bytes out because the buffer promises no alignment for the type. The caller must know
// that offset plus the type's size lies within the buffer.
template <class Field> Field At(const std::vector<unsigned char>& bytes, std::size_t offset) {
    Field field;
    std::memcpy(&field, bytes.data() + offset, sizeof field);
    return field;
}

TEST(ModuleLogoTest, Bitmap201IsThe130By32PaletteLogo) {
    TarnelModule module;
    ASSERT_TRUE(module.Loaded());
    EXPECT_EQ(Languages(module.module, RT_BITMAP, 201), std::vector<WORD>{ENGLISH_US});
    const std::vector<unsigned char> bytes = ResourceBytes(module.module, RT_BITMAP, 201);
    // A row of 130 one-byte pixels is padded to a multiple of four, giving 132 bytes.
    constexpr std::size_t rowBytes = 132;
    constexpr std::size_t paletteBytes = 256 * 4;
    // In numbers, 40 + 1024 + 4224 = 5288 bytes. The check also makes reading the header below
    // valid.
    ASSERT_EQ(bytes.size(), sizeof(BITMAPINFOHEADER) + paletteBytes + rowBytes * 32);

    const auto header = At<BITMAPINFOHEADER>(bytes, 0);
    EXPECT_EQ(header.biSize, sizeof(BITMAPINFOHEADER));
    EXPECT_EQ(header.biWidth, 130);
    EXPECT_EQ(header.biHeight, 32); // positive: bottom-up
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
    EXPECT_EQ(header.biSizeImage, rowBytes * 32);
    EXPECT_EQ(header.biXPelsPerMeter, 2834);
    EXPECT_EQ(header.biYPelsPerMeter, 2834);
    // Zero means the full palette for the bit depth, 256 colours at 8 bits, which agrees with the
    // palette size above.
    EXPECT_EQ(header.biClrUsed, 0u);

    // The module carries the committed picture that MakeLogo.py makes.
    std::ifstream file(TARNEL_LOGO_FILE, std::ios::binary);
    // Stream buffer iterators take every byte as it is, where formatted reading would skip white
    // space. A file that cannot be opened gives an empty vector and fails the size check.
    const std::vector<unsigned char> committed{std::istreambuf_iterator<char>(file),
                                               std::istreambuf_iterator<char>()};
    // A bitmap resource leaves out the 14-byte file header, so the file is that much longer: 5302
    // bytes. Equal lengths after the header also keep the comparison below within the file's
    // bytes.
    ASSERT_EQ(committed.size(), sizeof(BITMAPFILEHEADER) + bytes.size());
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.end(), committed.begin() + sizeof(BITMAPFILEHEADER)));
}

} // namespace
