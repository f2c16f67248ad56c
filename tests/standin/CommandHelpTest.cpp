// Each command's own help, asked for in each way a user asks: its usage, its arguments and
// options, and its exit codes, not the general usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "program/Commands.h"
#include "tests/support/HostProgram.h"

namespace {

// What one command's help must contain; the test also holds it to naming no other command.
struct CommandHelp {
    const char* command;
    // The first entry must open the output, the others may stand anywhere in it. The spaces round
    // an argument's name tie it to its own line: "  DIR " does not match the "list DIR" of the
    // usage line.
    std::vector<std::string> shows; // the usage line first, then each argument and option
    std::set<int> exitCodes;
};

// Kept in the order of CommandNames(), which the first test compares element by element.
const CommandHelp HELPS[] = {
    {"list", {"usage: standin-host list DIR\n", "  DIR "}, {0, 1, 2, 3, 130}},
    {"render",
     {"usage: standin-host render [SCENE.json] [--out DIR] [--plugins DIR]\n", "  SCENE.json ",
      "  --out DIR ", "  --plugins DIR ", "frame-n999988_-12.png"},
     {0, 1, 2, 3, 130}},
    {"scene", {"usage: standin-host scene\n"}, {0, 1, 2, 130}},
    {"setup",
     {"usage: standin-host setup SCENE.json [--filter N] [--plugins DIR]\n", "  SCENE.json ",
      "  --filter N ", "  --plugins DIR "},
     {0, 1, 2, 3, 130}},
    {"about",
     {"usage: standin-host about [CLASS] [--plugins DIR]\n", "  CLASS ", "  --plugins DIR "},
     {0, 1, 2, 3, 130}},
    {"validate",
     {"usage: standin-host validate MODULE.flt [--level 1-5] [--seed N] [--only NAMES]\n",
      "  --level N ", "  --log FILE ", "  --seed N ", "  --json FILE ", "  --junit FILE ",
      "  --list ", "  --host-dir DIR "},
     {0, 1, 2, 130}},
};

// The codes that the lines after "Exit codes:" begin with.
std::set<int> ListedExitCodes(const std::string& help) {
    std::set<int> codes;
    const std::vector<std::string> lines = Lines(help);
    auto line = std::find(lines.begin(), lines.end(), "Exit codes:");
    // Steps past the heading, but leaves end() alone, since advancing it is undefined. Help
    // without the heading therefore gives an empty set, which matches no entry of the table.
    for (line = line == lines.end() ? line : line + 1; line != lines.end(); ++line) {
        int code = -1;
        char after = 0;
        // Both conversions must succeed and a space must follow the number: "  130 text" gives
        // 130, while "  2) text" or a continuation line of words is passed over.
        if (std::sscanf(line->c_str(), "  %d%c", &code, &after) == 2 && after == ' ') {
            codes.insert(code);
        }
    }
    return codes;
}

TEST(CommandHelp, EveryCommandHasItsCase) {
    std::vector<std::string> covered;
    for (const CommandHelp& help : HELPS) {
        covered.push_back(help.command);
    }
    // Compares vectors, so a command that is missing, added or out of order fails here, rather
    // than going untested below.
    EXPECT_EQ(covered, CommandNames());
}

TEST(CommandHelp, EachCommandsHelpShowsItsUsageOptionsAndExitCodes) {
    const std::string folder = FreshTestFolder("CommandHelp");
    for (const CommandHelp& help : HELPS) {
        const std::vector<std::vector<std::string>> asked = {
            {help.command, "--help"},
            {help.command, "-h"},
            {"help", help.command},
        };
        for (const std::vector<std::string>& arguments : asked) {
            SCOPED_TRACE(arguments[0] + " " + arguments[1]);
            const HostRun run = RunHost(arguments, folder);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(run.err.empty()) << run.err;
            // rfind with position 0 can match at the start alone, so this asks whether the output
            // begins with the usage line.
            EXPECT_EQ(run.out.rfind(help.shows[0], 0), 0u) << run.out;
            for (const std::string& shown : help.shows) {
                EXPECT_TRUE(Contains(run.out, shown));
            }
            // Equal sets: a code that is listed but not expected fails just as a missing one does.
            EXPECT_EQ(ListedExitCodes(run.out), help.exitCodes) << run.out;
            // Not the general usage: no other command is named in it.
            for (const std::string& other : CommandNames()) {
                if (other != help.command) {
                    EXPECT_FALSE(Contains(run.out, "standin-host " + other)) << run.out;
                }
            }
        }
    }
}

} // namespace
