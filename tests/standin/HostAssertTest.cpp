#include <gtest/gtest.h>

#include "HostAssert.h"
#include "Tab.h"

namespace {

TEST(HostAssertDeathTest, ReportsTheFileAndLineAndEndsTheProcess) {
    EXPECT_EXIT(assert1(114, "tab.h"), ::testing::ExitedWithCode(3),
                "assertion failed: tab.h line 114");
}

TEST(HostAssertDeathTest, ANodeTableEntryOutsideItsCountIsAnAssertion) {
    Tab<int> table;
    table.Append(7);
    EXPECT_EQ(table[0], 7);
    EXPECT_DEATH(table[1], "assertion failed: .*Tab\\.h line \\d+");
    EXPECT_DEATH(table[-1], "assertion failed: .*Tab\\.h line \\d+");
}

} // namespace
