#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "program/CaughtFailure.h"
#include "program/Commands.h"

namespace {

// Nothing a command throws leaves the program: each ending becomes one line and exit code 1.
TEST(CaughtFailure, EveryThrowBecomesOneLineAndExitCode1) {
    std::string problem = "left over";
    EXPECT_EQ(RunCaught([] { return EXIT_USAGE; }, problem), EXIT_USAGE);
    EXPECT_EQ(problem, "");

    // Memory that truly runs out: more than a 32-bit process can ever hold at once.
    EXPECT_EQ(RunCaught(
                  [] {
                      volatile std::size_t size = 0xC0000000u;
                      std::unique_ptr<char[]> held(new char[size]);
                      held[0] = 1;
                      return EXIT_DONE;
                  },
                  problem),
              EXIT_FAILED);
    EXPECT_EQ(problem, "out of memory");

    EXPECT_EQ(RunCaught([]() -> int { throw std::runtime_error("the disk went away"); }, problem),
              EXIT_FAILED);
    EXPECT_EQ(problem, "unexpected failure: the disk went away");

    EXPECT_EQ(RunCaught([]() -> int { throw 7; }, problem), EXIT_FAILED);
    EXPECT_EQ(problem, "unexpected failure");
}

} // namespace
