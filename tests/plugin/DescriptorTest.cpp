/*
 * Checks what the loaded module's class descriptor answers and what filters it creates. The
 * fixture loads a module for each test and fetches its descriptor in SetUp, whose assertions keep
 * the test body from running without either.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/TarnelModule.h"

namespace {

class Descriptor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarnel.Loaded());
        descriptor = tarnel.Descriptor();
        ASSERT_TRUE(descriptor);
    }

    TarnelModule tarnel;
    PluginDescriptor descriptor;
};

TEST_F(Descriptor, OwnAnswers) {
    EXPECT_EQ(descriptor.IsPublic(), 1);
    EXPECT_STREQ(descriptor.ClassName(), "Tarnel");
    EXPECT_EQ(descriptor.SuperClass(), 0xE00u);
    EXPECT_STREQ(descriptor.Category(), "Image Filter");
    // Asked twice, since the second answer must equal the first.
    for (int call = 0; call < 2; ++call) {
        const ClassId id = descriptor.ClassID();
        EXPECT_EQ(id.PartA(), 0x1D995372u);
        EXPECT_EQ(id.PartB(), 0x43E956E9u);
    }
}

TEST_F(Descriptor, KeepsTheInterfaceDefaults) {
    EXPECT_EQ(descriptor.BeginCreate(nullptr), 0);
    EXPECT_EQ(descriptor.EndCreate(nullptr), 0);
    EXPECT_EQ(descriptor.OkToCreate(nullptr), TRUE);
    EXPECT_EQ(descriptor.HasClassParams(), FALSE);
    // These two give no result to compare; the test shows that they return.
    descriptor.EditClassParams(nullptr);
    descriptor.ResetClassParams(TRUE);
    EXPECT_EQ(descriptor.NumActionTables(), 0);
    EXPECT_EQ(descriptor.GetActionTable(0), nullptr);
    EXPECT_EQ(descriptor.Execute(7), 0);
    EXPECT_EQ(descriptor.IsPublic(), 1);
}

TEST_F(Descriptor, CreateMakesDistinctFiltersWithDefaultsWhateverTheArgument) {
    std::unique_ptr<PluginFilter> first = descriptor.Create(FALSE);
    std::unique_ptr<PluginFilter> second = descriptor.Create(TRUE);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->Handle(), second->Handle());

    unsigned char a[280];
    unsigned char b[280];
    ASSERT_EQ(first->SaveConfigure(a), TRUE);
    ASSERT_EQ(second->SaveConfigure(b), TRUE);
    // Both blocks are compared whole, so the argument of Create must leave no trace in the saved
    // settings.
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    // The four bytes at offset 264 are 20 in little-endian order; memcmp is used because the zero
    // bytes would end a string comparison.
    EXPECT_EQ(std::memcmp(a + 264, "\x14\0\0\0", 4), 0);
}

TEST_F(Descriptor, ClassNameIsTheFiltersOwnDescription) {
    std::unique_ptr<PluginFilter> filter = tarnel.CreateFilter();
    ASSERT_NE(filter, nullptr);
    // EXPECT_EQ compares C strings by address, where EXPECT_STREQ would compare their text.
    EXPECT_EQ(descriptor.ClassName(), filter->Description());
}

} // namespace
