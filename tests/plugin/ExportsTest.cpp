/*
 * Checks the module's four exported functions: how they are found, that their answers stay stable,
 * and what loading does to the host. Each test loads the module itself, since the preparation
 * count is compared before and after a load.
 */
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

#include "tests/support/TarnelModule.h"

namespace {

TEST(Exports, AnswerByNameAndByOrdinal) {
    TarnelModule tarnel;
    ASSERT_TRUE(tarnel.Loaded());
    const char* names[] = {"LibDescription", "LibNumberClasses", "LibClassDesc", "LibVersion"};
    for (int ordinal = 1; ordinal <= 4; ++ordinal) {
        SCOPED_TRACE(names[ordinal - 1]);
        EXPECT_NE(tarnel.Export(ordinal), nullptr);
        // Ordinals start at 1 and the array at 0, so ordinal 1 must be the same address as
        // "LibDescription".
        EXPECT_EQ(tarnel.Export(ordinal), tarnel.Export(names[ordinal - 1]));
    }
}

TEST(Exports, CountAndVersionStayTheSameWhateverElseIsCalled) {
    TarnelModule tarnel;
    ASSERT_TRUE(tarnel.Loaded());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(tarnel.numberClasses(), 1);
        EXPECT_EQ(tarnel.version(), 110u);
        tarnel.description();
        // The rounds pass -1, 0 and 1, mixing refused indexes with the valid one.
        tarnel.classDesc(round - 1);
    }
}

TEST(Exports, EveryLoadPreparesTheHostsControls) {
    // The counter may already stand above zero from earlier loads, so it is compared with its
    // starting value.
    const int before = BridgeCustomControlPreparations();
    {
        TarnelModule tarnel;
        ASSERT_TRUE(tarnel.Loaded());
        EXPECT_EQ(BridgeCustomControlPreparations(), before + 1);
    }
    // The first module's scope has ended here; a load while it was still held would not run its
    // entry point as a new attach.
    TarnelModule again;
    ASSERT_TRUE(again.Loaded());
    EXPECT_EQ(BridgeCustomControlPreparations(), before + 2);
}

TEST(Exports, DescriptionNamesTheProductWithinItsField) {
    TarnelModule tarnel;
    ASSERT_TRUE(tarnel.Loaded());
    const char* text = tarnel.description();
    // 18 is the length of the prefix with its comma and trailing space; what follows is left open.
    EXPECT_EQ(std::strncmp(text, "Tarnel Generator, ", 18), 0) << text;
    EXPECT_LE(std::strlen(text), 255u);
    // The pointers are compared: a second call must return the same buffer.
    EXPECT_EQ(tarnel.description(), text);
}

TEST(Exports, ClassDescHandsOutOneDescriptorForIndexZeroOnly) {
    TarnelModule tarnel;
    ASSERT_TRUE(tarnel.Loaded());
    ClassDescriptor* first = tarnel.classDesc(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tarnel.classDesc(0), first);
    for (int index : {1, -1, 2, INT_MIN, INT_MAX}) {
        EXPECT_EQ(tarnel.classDesc(index), nullptr) << index;
    }
}

} // namespace
