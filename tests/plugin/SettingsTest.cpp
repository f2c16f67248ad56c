/*
 * Exercises the filter's saved settings by passing blocks through LoadConfigure and SaveConfigure
 * and comparing the bytes. A block is 280 bytes: a 4-byte tag, a 260-byte name, a 4-byte size and
 * three 4-byte colour components. Tests observe a filter's state only by saving it again, so a
 * refused load is checked against a block saved beforehand.
 */
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/SettingsBlock.h"
#include "tests/support/TarnelModule.h"

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tarnel.Loaded()); }

    std::unique_ptr<PluginFilter> NewFilter() { return tarnel.CreateFilter(); }

    static SettingsBlock Saved(PluginFilter& filter) {
        SettingsBlock block;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_EQ(filter.SaveConfigure(block.data()), TRUE);
        return block;
    }

    // A member of the fixture, so it outlives the filters that test bodies hold as locals.
    TarnelModule tarnel;
};

TEST_F(Settings, NewFilterSavesTheDefaults) {
    auto filter = NewFilter();
    const SettingsBlock block = Saved(*filter);
    // The little-endian bytes of 0x1D995372, the same number that Version returns.
    const unsigned char tag[] = {0x72, 0x53, 0x99, 0x1D};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(block.bytes[i], tag[i]) << i;
    }
    // The whole name field has to be zero, not just its first byte, so no leftover memory may end
    // up in a saved block.
    for (int i = 4; i < 264; ++i) {
        EXPECT_EQ(block.bytes[i], 0) << i;
    }
    EXPECT_EQ(block.Size(), 20);
    EXPECT_EQ(block.Component(0), 0.0f);
    EXPECT_EQ(block.Component(1), 0.0f);
    EXPECT_EQ(block.Component(2), 1.0f);
}

TEST_F(Settings, IdentityAndLengthAnswers) {
    auto filter = NewFilter();
    EXPECT_STREQ(filter->Description(), "Tarnel");
    EXPECT_GT(std::strlen(filter->AuthorName()), 0u);
    EXPECT_GT(std::strlen(filter->LegalNotice()), 0u);
    EXPECT_EQ(filter->Version(), 0x1D995372u);
    EXPECT_EQ(filter->Capability(), 6u);
    EXPECT_EQ(filter->EvaluateConfigure(), 280u);
    SettingsBlock block = Saved(*filter);
    EXPECT_EQ(filter->LoadConfigure(block.data()), TRUE);
    EXPECT_EQ(filter->EvaluateConfigure(), 280u);
}

// The settings travel from the hand-made block to the first filter, through its saved block to the
// second. Comparing whole blocks also covers bytes that no accessor reads.
TEST_F(Settings, BlockSavedFromOneFilterRestoresAnother) {
    SettingsBlock stored = SettingsBlock::Tagged();
    stored.SetName("Box01");
    stored.SetSize(33);
    stored.SetColor(0.25f, 0.5f, 0.75f);
    auto first = NewFilter();
    ASSERT_EQ(first->LoadConfigure(stored.data()), TRUE);
    SettingsBlock fromFirst = Saved(*first);

    auto second = NewFilter();
    ASSERT_EQ(second->LoadConfigure(fromFirst.data()), TRUE);
    const SettingsBlock fromSecond = Saved(*second);
    EXPECT_EQ(fromSecond.bytes, fromFirst.bytes);
    EXPECT_EQ(fromSecond.bytes, stored.bytes);
    EXPECT_EQ(fromSecond.Name(), "Box01");
}

TEST_F(Settings, BlocksWithAnotherTagAreRefusedAndChangeNothing) {
    // Near misses are included: the right tag with its lowest bit flipped, its bytes in reverse
    // order, and the second word of the class ID.
    const std::uint32_t tags[] = {0, 0x1D995373u, 0x7253991Du, 0x43E956E9u, 0xFFFFFFFFu};
    for (std::uint32_t tag : tags) {
        SCOPED_TRACE(tag);
        auto filter = NewFilter();
        const SettingsBlock before = Saved(*filter);
        SettingsBlock foreign = SettingsBlock::Tagged();
        // Name and size differ from the defaults, so a load that copied fields before checking the
        // tag would show in the comparison.
        foreign.SetName("Box01");
        foreign.SetSize(5);
        foreign.SetWord(0, tag);
        EXPECT_EQ(filter->LoadConfigure(foreign.data()), FALSE);
        EXPECT_EQ(Saved(*filter).bytes, before.bytes);
    }
}

TEST_F(Settings, NullBlocksAreRefused) {
    auto filter = NewFilter();
    const SettingsBlock before = Saved(*filter);
    EXPECT_EQ(filter->LoadConfigure(nullptr), FALSE);
    EXPECT_EQ(filter->SaveConfigure(nullptr), FALSE);
    EXPECT_EQ(Saved(*filter).bytes, before.bytes);
}

TEST_F(Settings, SizesAndColoursAreTakenAsStored) {
    // Neither a range check nor clamping applies on load: negative sizes, the limits of int and
    // colours outside 0 to 1 come back byte for byte.
    const std::int32_t sizes[] = {0, -1, -20, 500, INT32_MIN, INT32_MAX};
    for (std::int32_t size : sizes) {
        SCOPED_TRACE(size);
        SettingsBlock stored = SettingsBlock::Tagged();
        stored.SetSize(size);
        stored.SetColor(-3.0f, 1e30f, 2.5f);
        auto filter = NewFilter();
        ASSERT_EQ(filter->LoadConfigure(stored.data()), TRUE);
        EXPECT_EQ(Saved(*filter).bytes, stored.bytes);
    }
}

TEST_F(Settings, NameFillingTheWholeFieldReadsAsItsFirst259Characters) {
    SettingsBlock stored = SettingsBlock::Tagged();
    // Fills bytes 4 to 263, leaving the name without a terminating zero inside its field.
    std::memset(stored.data() + 4, 'N', 260);
    stored.SetSize(7);
    auto filter = NewFilter();
    ASSERT_EQ(filter->LoadConfigure(stored.data()), TRUE);
    const SettingsBlock saved = Saved(*filter);
    EXPECT_EQ(saved.Name(), std::string(259, 'N'));
    EXPECT_EQ(saved.bytes[263], 0);
    EXPECT_EQ(saved.Size(), 7);
    // The first 263 bytes are the tag and 259 characters. Byte 263 is left out because the
    // terminator replaces the last N there; the size behind it must stay intact.
    EXPECT_EQ(std::memcmp(saved.bytes.data(), stored.bytes.data(), 263), 0);
}

} // namespace
