// The names of the frames a render writes sort in frame order, whichever way a person's tools
// sort them: by bytes (a shell in the C locale), by Windows' collation, which passes over
// punctuation first, and by Explorer's, which reads digits as numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <shlwapi.h>
#include <windows.h>

#include "program/FrameFileName.h"
#include "standin/WideText.h"

namespace {

struct NamedFrame {
    int frame;
    const char* name;
};

// In frame order: both ends of the accepted range, and each place where the digits change.
const NamedFrame FRAMES[] = {
    {-1000000, "frame-n000000_-1000000.png"},
    {-999999, "frame-n000001_-999999.png"},
    {-100000, "frame-n900000_-100000.png"},
    {-99999, "frame-n900001_-99999.png"},
    {-10001, "frame-n989999_-10001.png"},
    {-10000, "frame-n990000_-10000.png"},
    {-9999, "frame-n990001_-9999.png"},
    {-1000, "frame-n999000_-1000.png"},
    {-101, "frame-n999899_-101.png"},
    {-100, "frame-n999900_-100.png"},
    {-12, "frame-n999988_-12.png"},
    {-11, "frame-n999989_-11.png"},
    {-10, "frame-n999990_-10.png"},
    {-9, "frame-n999991_-9.png"},
    {-2, "frame-n999998_-2.png"},
    {-1, "frame-n999999_-1.png"},
    {0, "frame-p0000000.png"},
    {1, "frame-p0000001.png"},
    {9, "frame-p0000009.png"},
    {10, "frame-p0000010.png"},
    {11, "frame-p0000011.png"},
    {99, "frame-p0000099.png"},
    {100, "frame-p0000100.png"},
    {9999, "frame-p0009999.png"},
    {10000, "frame-p0010000.png"},
    {10001, "frame-p0010001.png"},
    {99999, "frame-p0099999.png"},
    {100000, "frame-p0100000.png"},
    {999999, "frame-p0999999.png"},
    {1000000, "frame-p1000000.png"},
};

struct Collation {
    const char* what;
    int (*compare)(const std::string& a, const std::string& b); // below 0: a first
};

const Collation COLLATIONS[] = {
    {"bytes",
     [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()); }},
    {"Windows' collation",
     [](const std::string& a, const std::string& b) {
         return CompareStringW(LOCALE_USER_DEFAULT, 0, WideFromUtf8(a).c_str(), -1,
                               WideFromUtf8(b).c_str(), -1) -
                CSTR_EQUAL;
     }},
    {"Explorer's order",
     [](const std::string& a, const std::string& b) {
         return StrCmpLogicalW(WideFromUtf8(a).c_str(), WideFromUtf8(b).c_str());
     }},
};

TEST(FrameFileName, NamesEachFrameReadably) {
    for (const NamedFrame& named : FRAMES) {
        EXPECT_EQ(FrameFileName(named.frame), named.name) << "frame " << named.frame;
    }
}

TEST(FrameFileName, NamesSortInFrameOrderInEveryCollation) {
    for (const Collation& collation : COLLATIONS) {
        SCOPED_TRACE(collation.what);
        for (std::size_t i = 0; i + 1 < std::size(FRAMES); ++i) {
            for (std::size_t j = i + 1; j < std::size(FRAMES); ++j) {
                EXPECT_LT(collation.compare(FrameFileName(FRAMES[i].frame),
                                            FrameFileName(FRAMES[j].frame)),
                          0)
                    << "frame " << FRAMES[i].frame << " against frame " << FRAMES[j].frame;
            }
        }
    }
}

// Every frame of the range against the next, by bytes.
TEST(FrameFileName, EveryFrameOfTheRangeSortsBeforeTheNext) {
    std::string previous = FrameFileName(-1000000);
    int outOfOrder = 0;
    for (int frame = -999999; frame <= 1000000; ++frame) {
        std::string name = FrameFileName(frame);
        if (!(previous < name) && ++outOfOrder <= 5) {
            ADD_FAILURE() << previous << " does not sort before " << name;
        }
        previous.swap(name);
    }
    EXPECT_EQ(outOfOrder, 0);
}

} // namespace
