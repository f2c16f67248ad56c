/*
 * Exercises the bridge's assertion and the node table lookup that relies on it, under both endings
 * an assertion can have. Where it ends the process, the tests run the call in a child process and
 * match its exit code and error text. Where it returns, they stay in this process and count
 * reports, and a bad lookup must then yield null.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bridge/HostBridge.h"
#include "tests/support/ScopedAssertionEnding.h"

namespace {

struct TableCase {
    // The count is what the lookup is told, not the vector's size; it must not exceed the handles
    // a test makes.
    int count, index;
};

const TableCase INSIDE[] = {{1, 0}, {3, 0}, {3, 2}, {40, 17}};
// The index equal to the count, the empty table, and both extremes of int.
const TableCase OUTSIDE[] = {{1, 1}, {1, -1}, {0, 0}, {3, 3}, {3, INT_MIN}, {3, INT_MAX}};

// Distinct node handles that the table holds but never calls.
std::vector<BridgeNode*> NodeHandles(std::vector<int>& places) {
    // Each handle is the address of an int in the caller's vector, which makes them distinct; that
    // vector must outlive them and not be resized.
    std::vector<BridgeNode*> handles;
    for (int& place : places) {
        handles.push_back(reinterpret_cast<BridgeNode*>(&place));
    }
    return handles;
}

BridgeNode* Entry(const TableCase& c, std::vector<BridgeNode*>& handles) {
    return BridgeNodeTableEntry(handles.data(), c.count, c.index);
}

TEST(HostAssertDeathTest, ReportsTheFileAndLineAndEndsTheProcess) {
    EXPECT_EXIT(BridgeAssert(114, "tab.h"), ::testing::ExitedWithCode(3),
                "assertion failed: tab\\.h line 114");
    // A null file name is reported as "?", and a negative line is printed as it is.
    EXPECT_EXIT(BridgeAssert(-7, nullptr), ::testing::ExitedWithCode(3),
                "assertion failed: \\? line -7");
}

TEST(HostAssert, AHostWhoseAssertionReturnsComesBackAfterTheReport) {
    // A named object, so that it lasts through both calls; a temporary would be gone at the
    // semicolon.
    ScopedAssertionEnding returning(AssertionEnding::Returns);
    // Compared as a difference, because earlier tests in the same process may have reported too.
    const int before = BridgeAssertionReports();
    BridgeAssert(114, "tab.h");
    BridgeAssert(-7, nullptr);
    EXPECT_EQ(BridgeAssertionReports(), before + 2);
}

TEST(NodeTable, AnEntryInsideItsCountIsThatEntry) {
    // Forty places, to cover the largest count in INSIDE.
    std::vector<int> places(40);
    std::vector<BridgeNode*> handles = NodeHandles(places);
    for (const TableCase& c : INSIDE) {
        EXPECT_EQ(Entry(c, handles), handles[c.index]) << c.count << " entries, index " << c.index;
    }
}

// The table reports a bad index at the line of the host's table header, under that header's
// name alone: no folder of the machine that built the caller.
TEST(HostAssertDeathTest, ANodeTableEntryOutsideItsCountIsAnAssertion) {
    std::vector<int> places(3);
    std::vector<BridgeNode*> handles = NodeHandles(places);
    for (const TableCase& c : OUTSIDE) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, index " << c.index);
        EXPECT_EXIT(Entry(c, handles), ::testing::ExitedWithCode(3),
                    "assertion failed: Tab\\.h line 114");
    }
}

TEST(NodeTable, WhereTheAssertionReturnsABadIndexGivesNoEntry) {
    ScopedAssertionEnding returning(AssertionEnding::Returns);
    std::vector<int> places(3);
    std::vector<BridgeNode*> handles = NodeHandles(places);
    for (const TableCase& c : OUTSIDE) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, index " << c.index);
        const int before = BridgeAssertionReports();
        EXPECT_EQ(Entry(c, handles), nullptr);
        // One report for each bad lookup, even though execution goes on after it.
        EXPECT_EQ(BridgeAssertionReports(), before + 1);
    }
}

} // namespace
