/*
 * Checks the dialog's two conversions, text to size and float colour to packed 32 bits, by calling
 * them directly in DialogRoutines.dll, with no dialog open. The fixture loads the library as it is
 * constructed, SetUp looks up both exports, and each test walks a table of inputs with their exact
 * results. TearDown unloads the library, so the function pointers hold only within one test.
 */
#include <windows.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TarnelModule.h"

namespace {

// The DLL of the dialog's conversions built the same way as the TRNL.FLT under test.
class DialogRoutines : public testing::Test {
protected:
    using SizeFromTextFunction = std::int32_t (*)(const char*);
    using ColorToRGBFunction = std::uint32_t (*)(float, float, float);

    void SetUp() override {
        ASSERT_NE(module, nullptr) << RoutinesPath();
        sizeFromText = ExportOf<SizeFromTextFunction>(module, "RoutineSizeFromText");
        colorToRGB = ExportOf<ColorToRGBFunction>(module, "RoutineColorToRGB");
        ASSERT_NE(sizeFromText, nullptr);
        ASSERT_NE(colorToRGB, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }

    static std::string RoutinesPath() { return TarnelModuleFolder() + "\\DialogRoutines.dll"; }

    // Loaded by the member initializer, before SetUp runs, so SetUp has to check it for null
    // before it looks up the exports.
    HMODULE module = LoadLibraryA(RoutinesPath().c_str());
    SizeFromTextFunction sizeFromText = nullptr;
    ColorToRGBFunction colorToRGB = nullptr;
};

// The size field takes any text: a leading number as atoi reads it, saturated beyond 32 bits.
TEST_F(DialogRoutines, SizeIsTheLeadingNumberOfTheText) {
    struct Case {
        const char* text;
        std::int32_t size;
    };
    // 2147483648 is one above INT_MAX and must stay at INT_MAX, where plain 32-bit wrapping would
    // give INT_MIN. "- 5" gives 0 because a digit has to follow the sign directly.
    const Case cases[] = {
        {"37", 37},
        {"12abc", 12},
        {"-3", -3},
        {"", 0},
        {"abc", 0},
        {"  +42", 42},
        {"\t\n7", 7},
        {"- 5", 0},
        {"150", 150},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeFromText(c.text), c.size) << '"' << c.text << '"';
    }
}

// Each component times 255 plus 0.5, truncated, its low 8 bits; not a number gives 0.
TEST_F(DialogRoutines, ColourIsPackedRoundedHalfUpToItsLow8Bits) {
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();
    struct Case {
        float r, g, b;
        std::uint32_t packed;
    };
    // Red is the lowest byte: 0.2, 0.4, 0.6 become 51, 102, 153, packed as 0x996633. Nothing is
    // clamped: 1.5 gives 383, or 0x17F, and keeps 0x7F; -0.2 gives -50.5, truncated to -50, and
    // keeps 0xCE.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0xFF0000},
        {1.0f, 0.0f, 0.5f, 0x8000FF},
        {0.2f, 0.4f, 0.6f, 0x996633},
        {1.0f / 255, 0.998f, 0.0f, 0x00FE01},
        {0.5f, 1.5f, -0.2f, 0xCE7F80},
        {-0.001f, -0.01f, 2.0f, 0xFEFE00},
        {100.25f, -100.25f, 0.9999f, 0xFF25DC},
        {1e7f, -1e7f, 3.4e38f, 0x008180},
        {NOT_A_NUMBER, UNBOUNDED, -UNBOUNDED, 0x000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorToRGB(c.r, c.g, c.b), c.packed)
            << c.r << ", " << c.g << ", " << c.b << " gave " << std::hex
            << colorToRGB(c.r, c.g, c.b);
    }
}

} // namespace
