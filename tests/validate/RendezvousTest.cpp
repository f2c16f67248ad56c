#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "validate/Rendezvous.h"

namespace {

// Long enough for no thread of a loaded machine to miss a meeting that should happen.
constexpr DWORD PATIENT_MS = 60000;

// Each of the parties, on its own thread, is counted and then arrives (or passes); what each
// of those that arrived saw counted once it went on.
std::vector<int> Meet(Rendezvous& rendezvous, int arriving, int passing) {
    std::atomic<int> counted{0};
    std::vector<int> seen(static_cast<std::size_t>(arriving), -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < arriving; ++i) {
        threads.emplace_back([&, i] {
            ++counted;
            rendezvous.Arrive();
            seen[static_cast<std::size_t>(i)] = counted;
        });
    }
    for (int i = 0; i < passing; ++i) {
        threads.emplace_back([&] {
            ++counted;
            rendezvous.Pass();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return seen;
}

TEST(Rendezvous, NoneGoesOnBeforeAllHaveCome) {
    Rendezvous rendezvous(4, PATIENT_MS);
    EXPECT_EQ(Meet(rendezvous, 4, 0), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_TRUE(rendezvous.Met());
    EXPECT_EQ(rendezvous.Waited(), 4);
}

// A render that returns without calling PutPixels passes: the others do not wait for it.
TEST(Rendezvous, OneThatPassesCountsAsCome) {
    Rendezvous rendezvous(4, PATIENT_MS);
    EXPECT_EQ(Meet(rendezvous, 3, 1), (std::vector<int>{4, 4, 4}));
    EXPECT_TRUE(rendezvous.Met());
    EXPECT_EQ(rendezvous.Waited(), 3);
}

// One that never comes holds the others only as long as the limit; then the meeting is off.
TEST(Rendezvous, OneThatNeverComesEndsItAtTheLimit) {
    Rendezvous rendezvous(4, 50);
    EXPECT_EQ(Meet(rendezvous, 3, 0), (std::vector<int>{3, 3, 3}));
    EXPECT_FALSE(rendezvous.Met());
    // Come too late, it finds the meeting off.
    Meet(rendezvous, 1, 0);
    EXPECT_FALSE(rendezvous.Met());
    EXPECT_EQ(rendezvous.Waited(), 4);
}

} // namespace
