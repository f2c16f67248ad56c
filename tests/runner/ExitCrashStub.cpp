// A GoogleTest program that ends with status 139 on its first run, as Wine's own crash at a
// process's exit ends one, and as a fault may: after its tests have finished, or, asked for,
// in the middle of a test, before any ran, or in the middle of its listing. Its tests are canned
// outcomes for the runner to judge. The first run is the one that creates the marker file named by
// EXIT_CRASH_MARKER; every later run passes, so a run made again hides whatever the first one did.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

namespace {

constexpr UINT CRASH_STATUS = 139;

bool firstRun = false;

[[noreturn]] void EndAsWineCrashes() {
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(CRASH_STATUS);
}

bool Given(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            return true;
        }
    }
    return false;
}

TEST(Stub, Passes) {}

TEST(Stub, Skips) {
    GTEST_SKIP() << "skipped on every run";
}

TEST(Stub, FailsOnTheFirstRun) {
    EXPECT_FALSE(firstRun) << "failed on the first run";
}

TEST(Stub, DiesOnTheFirstRun) {
    if (firstRun) {
        EndAsWineCrashes();
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* marker = std::getenv("EXIT_CRASH_MARKER");
    if (marker == nullptr) {
        std::fprintf(stderr, "exit_crash_stub: EXIT_CRASH_MARKER names no file\n");
        return 2;
    }
    HANDLE created =
        CreateFileA(marker, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    firstRun = created != INVALID_HANDLE_VALUE;
    if (firstRun) {
        CloseHandle(created);
    }
    const bool everyRun = Given(argc, argv, "--stub-crash-every-run");
    if ((firstRun || everyRun) && Given(argc, argv, "--stub-crash-before-tests")) {
        EndAsWineCrashes();
    }
    if ((firstRun || everyRun) && Given(argc, argv, "--stub-crash-mid-listing")) {
        // The listing's first lines, as GoogleTest prints them, and no more.
        std::printf("Stub.\n  Passes\n");
        EndAsWineCrashes();
    }
    const int result = RUN_ALL_TESTS();
    if (firstRun || everyRun) {
        EndAsWineCrashes();
    }
    return result;
}
