/*
 * Checks the readers behind the image check: ReadableName, which turns a decorated C++ name into a
 * declaration, and ReadPeFile, which parses a module from disk. The PE tests fill a PeFile first
 * and then query it through ExportAddress, ReadImageWord and NamesExportedAt, so a failed read
 * stops the test before anything uses the result. They need the built TRNL.FLT, core.dll and
 * flt.dll on disk, while the refusal test writes its own bad files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TarnelModule.h"
#include "validate/MsvcNames.h"
#include "validate/PeFile.h"

namespace {

// One decorated name and the exact text expected for it. The two are equal where the name is
// undecorated or cannot be decoded, since the reader then gives its input back.
struct Decorated {
    const char* name;
    const char* readable;
};

// Names TRNL.FLT and the host's libraries trade in, and the forms the report shows.
const Decorated NAMES[] = {
    {"?CenterWindow@@YAHPAUHWND__@@0@Z", "int CenterWindow(HWND__*, HWND__*)"},
    {"?GetIColorSwatch@@YAPAVIColorSwatch@@PAUHWND__@@KPBD@Z",
     "IColorSwatch* GetIColorSwatch(HWND__*, unsigned long, const char*)"},
    {"??0Color@@QAE@K@Z", "Color::Color(unsigned long)"},
    {"??1ImageFilter@@UAE@XZ", "ImageFilter::~ImageFilter()"},
    {"??D@YA?AUPoint3@@ABU0@ABVMatrix3@@@Z", "Point3 operator*(const Point3&, const Matrix3&)"},
    {"?PutPixels@Bitmap@@QAEHHHHPAUBMM_Color_64@@@Z",
     "int Bitmap::PutPixels(int, int, int, BMM_Color_64*)"},
    {"??_7ImageFilter@@6B@", "ImageFilter::`vftable'"},
    {"LibVersion", "LibVersion"},
    // A template's name is beyond the reader: the decorated name stays.
    {"?Append@?$Tab@PAVINode@@@@QAEHHPAPAVINode@@H@Z",
     "?Append@?$Tab@PAVINode@@@@QAEHHPAPAVINode@@H@Z"},
};

// GoogleTest finds this by argument-dependent lookup and shows the decorated name for a parameter,
// not its raw bytes.
void PrintTo(const Decorated& decorated, std::ostream* out) {
    *out << decorated.name;
}

class ReadableNames : public ::testing::TestWithParam<Decorated> {};

TEST_P(ReadableNames, ReadAsDeclared) {
    EXPECT_EQ(ReadableName(GetParam().name), GetParam().readable);
}

// With no name generator the cases are numbered by their place in NAMES, so inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Names, ReadableNames, ::testing::ValuesIn(NAMES));

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The module's own file, read without loading it, says what the loader sees.
TEST(PeFileReading, ReadsTheModulesHeadersExportsAndImports) {
    PeFile file;
    std::string problem;
    ASSERT_TRUE(ReadPeFile(TarnelModulePath(), file, problem)) << problem;
    EXPECT_EQ(file.machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_EQ(file.optionalMagic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_NE(file.characteristics & IMAGE_FILE_DLL, 0);
    // Compares the whole list in order, so an additional export fails as surely as a missing one.
    EXPECT_EQ(file.exportNames, (std::vector<std::string>{"LibClassDesc", "LibDescription",
                                                          "LibNumberClasses", "LibVersion"}));
    const auto centre = std::find_if(file.imports.begin(), file.imports.end(), [](const auto& i) {
        return i.name == "?CenterWindow@@YAHPAUHWND__@@0@Z";
    });
    // Stops here if the import is absent, because the next line dereferences the iterator.
    ASSERT_NE(centre, file.imports.end());
    EXPECT_EQ(centre->library, "core.dll");

    // What the loader resolves those imports against: our library's export table.
    PeFile core;
    ASSERT_TRUE(ReadPeFile(TestProgramFolder() + "\\core.dll", core, problem)) << problem;
    EXPECT_TRUE(Has(core.exportNames, "?CenterWindow@@YAHPAUHWND__@@0@Z"));
}

// Our flt.dll read as a host's: its exported ImageFilter vtable holds, slot by slot, the
// addresses it exports the operations at, and operations of the same code share one address,
// which each of their names gives.
TEST(PeFileReading, ReadsExportAddressesAndTheVtableTheyFill) {
    PeFile flt;
    std::string problem;
    ASSERT_TRUE(ReadPeFile(TestProgramFolder() + "\\flt.dll", flt, problem)) << problem;
    // Addresses here are relative to the image base, and 0 stands for a name that was not found.
    const std::uint32_t vtable = ExportAddress(flt, PeImport{"flt.dll", "??_7ImageFilter@@6B@"});
    ASSERT_NE(vtable, 0u);
    const struct {
        int slot;
        const char* name;
    } slots[] = {{8, "?SetSource@ImageFilter@@UAEXPAVBitmap@@@Z"},
                 {10, "?SetMask@ImageFilter@@UAEXPAVBitmap@@@Z"},
                 {13, "?Max@ImageFilter@@UAEPAVInterface@@XZ"},
                 {20, "?ChannelsRequired@ImageFilter@@UAEKXZ"}};
    for (const auto& slot : slots) {
        std::uint32_t word = 0;
        // Vtable entries are 4 bytes wide in a 32-bit image, so slot 8 is read 32 bytes past the
        // table's start.
        ASSERT_TRUE(ReadImageWord(flt, vtable + 4 * slot.slot, word)) << slot.slot;
        // The stored word is an absolute address based on the preferred image base; subtracting
        // that base makes it comparable with the export's relative address.
        EXPECT_EQ(word - flt.imageBase, ExportAddress(flt, PeImport{"flt.dll", slot.name}))
            << slot.name;
    }
    EXPECT_EQ(NamesExportedAt(flt, ExportAddress(flt, PeImport{"flt.dll", slots[3].name})),
              (std::vector<std::string>{"?ChannelsRequired@ImageFilter@@UAEKXZ",
                                        "?EvaluateConfigure@ImageFilter@@UAEKXZ"}));
    std::uint32_t outside = 0;
    // An address far beyond the image must be refused, not read out of bounds.
    EXPECT_FALSE(ReadImageWord(flt, 0x7FFFFFF0u, outside));
}

TEST(PeFileReading, RefusesWhatIsNoImage) {
    const std::string folder = FreshTestFolder("validate-not-an-image");
    // The second file is 2 + 58 + 4 = 64 bytes long. The last four, at offset 60, give the PE
    // header's offset as 0x40, which is 64, so the file ends just where the signature should
    // start. The explicit length 4 keeps the zero bytes, which a plain C string would drop.
    const struct {
        const char* name;
        std::string contents;
        const char* problem;
    } files[] = {
        {"text.flt", "not an image at all", "no MZ header"},
        {"cut.flt", std::string("MZ") + std::string(58, '\0') + std::string("\x40\0\0\0", 4),
         "no PE signature"},
    };
    for (const auto& file : files) {
        WriteFile(folder + "\\" + file.name, file.contents);
        PeFile read;
        std::string problem;
        EXPECT_FALSE(ReadPeFile(folder + "\\" + file.name, read, problem)) << file.name;
        EXPECT_EQ(problem, file.problem) << file.name;
    }
    PeFile missing;
    std::string problem;
    // Only the refusal is checked for a file that does not exist, not the wording of the problem.
    EXPECT_FALSE(ReadPeFile(folder + "\\absent.flt", missing, problem));
}

} // namespace
