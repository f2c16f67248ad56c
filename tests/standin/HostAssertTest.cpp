#include <gtest/gtest.h>

#include <climits>

#include "bridge/HostBridge.h"

namespace {

TEST(HostAssertDeathTest, ReportsTheFileAndLineAndEndsTheProcess) {
    EXPECT_EXIT(BridgeAssert(114, "tab.h"), ::testing::ExitedWithCode(3),
                "assertion failed: tab\\.h line 114");
    EXPECT_EXIT(BridgeAssert(-7, nullptr), ::testing::ExitedWithCode(3),
                "assertion failed: \\? line -7");
}

TEST(NodeTable, AnEntryInsideItsCountIsThatEntry) {
    struct Case {
        int count, index;
    };
    const Case cases[] = {{1, 0}, {3, 0}, {3, 2}, {40, 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(BridgeNodeTableEntry(c.count, c.index), c.index)
            << c.count << " entries, index " << c.index;
    }
}

TEST(HostAssertDeathTest, ANodeTableEntryOutsideItsCountIsAnAssertion) {
    struct Case {
        int count, index;
    };
    const Case cases[] = {{1, 1}, {1, -1}, {0, 0}, {3, 3}, {3, INT_MIN}, {3, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, index " << c.index);
        EXPECT_EXIT(BridgeNodeTableEntry(c.count, c.index), ::testing::ExitedWithCode(3),
                    "assertion failed: .*Tab\\.h line \\d+");
    }
}

} // namespace
