/*
 * Runs the host program's validate command and holds its exit codes, output and reports against
 * what the command line asked for. A table of command lines drives one parameterised test, which
 * looks for a phrase on the stream that goes with the expected exit code. The remaining tests run
 * validate on the module at TarnelModulePath, or ask for its help or its list, and read single
 * check lines by number. Where two runs are compared, the times are cut off first, since they
 * change from run to run. The check table that CheckList returns is the reference for both the
 * --list output and the documentation page.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ReportChecks.h"
#include "tests/support/TarnelModule.h"
#include "validate/CheckList.h"
#include "validate/ValidatorIdentity.h"

namespace {

struct Usage {
    // Becomes part of the test's name and of its folder's name, so it must be unique in the table
    // and hold only letters, digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    // What follows the word validate, which the test puts in front.
    std::vector<std::string> arguments;
    int exitCode;
    const char* said; // on the error output for a usage error, else on the output
};

// No row creates X.flt, so the expected phrase must come from reading the arguments, before a
// module is needed. The phrase is searched for as a substring, so a row may give just a part of
// the message: LevelNotANumber leaves out the leading "validate: ", and CheckNumberOutsideTheTable
// stops before the list of checks.
const Usage USAGES[] = {
    {"NoModule", {"--level", "2"}, 2, "validate: no module given"},
    {"UnknownOption", {"X.flt", "--levels=2"}, 2, "validate: unknown option --levels"},
    {"SurplusArgument", {"X.flt", "Y.flt"}, 2, "validate: unexpected argument \"Y.flt\""},
    {"LevelOutOfRange", {"X.flt", "--level=6"}, 2, "validate: --level must be 1 to 5, not \"6\""},
    {"LevelNotANumber", {"X.flt", "--level", "high"}, 2, "--level must be 1 to 5, not \"high\""},
    {"SeedNotANumber", {"X.flt", "--seed=-4"}, 2, "--seed must be a whole number, not \"-4\""},
    {"ValueMissing", {"X.flt", "--log"}, 2, "validate: --log needs a value"},
    {"HostDirMissing", {"X.flt", "--host-dir"}, 2, "validate: --host-dir needs a value"},
    {"HostDirNoFolder",
     {"X.flt", "--host-dir=absent"},
     2,
     "validate: --host-dir absent is no folder"},
    {"Help", {"--help"}, 0, "usage: standin-host validate MODULE.flt [--level 1-5]"},
    {"ShortHelp", {"X.flt", "-h"}, 0, "usage: standin-host validate MODULE.flt [--level 1-5]"},
    {"UnknownCheck",
     {"X.flt", "--only", "render,paint"},
     2,
     "validate: --only: no check \"paint\" (the checks are 1 image, 2 load, 3 descriptors, 4 "
     "settings, 5 render, 6 dialogs, 7 lifetimes, 8 contract, 9 threads)"},
    {"CheckNumberOutsideTheTable", {"X.flt", "--skip=0"}, 2, "validate: --skip: no check \"0\""},
    {"EmptyCheckName",
     {"X.flt", "--skip=1,,2"},
     2,
     "validate: --skip has an empty name in \"1,,2\""},
    {"NoCheckNamed", {"X.flt", "--only="}, 2, "validate: --only has an empty name in \"\""},
    {"RepeatZero", {"X.flt", "--repeat=0"}, 2, "validate: --repeat must be 1 to 100, not \"0\""},
    {"RepeatTooOften",
     {"X.flt", "--repeat", "101"},
     2,
     "validate: --repeat must be 1 to 100, not \"101\""},
    {"FlagWithAValue", {"X.flt", "--shuffle=yes"}, 2, "validate: --shuffle takes no value"},
    {"JsonWithoutAName", {"X.flt", "--json="}, 2, "validate: --json needs a file name"},
    {"CaseNotANumber",
     {"X.flt", "--case=-1"},
     2,
     "validate: --case must be the number of a seeded case, not \"-1\""},
    // A case is one of those the level runs: 100 at level 3, 1,000 at level 4.
    {"CaseBeyondTheLevel",
     {"X.flt", "--case", "100"},
     2,
     "validate: --case 100: level 3 runs seeded cases 0 to 99"},
    {"CaseBeyondLevelFour",
     {"X.flt", "--case", "1000", "--level=4"},
     2,
     "validate: --case 1000: level 4 runs seeded cases 0 to 999"},
    {"CaseBelowTheRenderCheck",
     {"X.flt", "--level=2", "--case", "0"},
     2,
     "validate: --case names a seeded case of the render check, which runs from level 3, not at "
     "level 2"},
    // --case runs nothing but the render check's case, so a selection without render would
    // run no check at all.
    {"CaseWithOnlyOtherChecks",
     {"X.flt", "--case", "3", "--only", "settings"},
     2,
     "validate: --case runs a case of the render check, which --only leaves out"},
    {"CaseWithRenderSkipped",
     {"X.flt", "--skip=render", "--case=3"},
     2,
     "validate: --case runs a case of the render check, which --skip leaves out"},
    {"ArtefactsWithoutAFolder",
     {"X.flt", "--artefacts="},
     2,
     "validate: --artefacts needs a folder"},
    // Before any check runs, as a report file that cannot be written.
    {"ArtefactsFolderCannotBeMade",
     {"X.flt", "--artefacts", "a<b"},
     2,
     "a<b: cannot create the folder (Windows error 123: Invalid name)"},
    {"JunitWithoutAValue", {"X.flt", "--junit"}, 2, "validate: --junit needs a value"},
    // Before any check runs: the report could not be written at the end.
    {"JsonCannotBeWritten",
     {"X.flt", "--json", "no-such-folder\\r.json"},
     2,
     "validate: no-such-folder\\r.json.partial: cannot create"},
    {"JunitCannotBeWritten",
     {"X.flt", "--junit", "no-such-folder\\r.xml"},
     2,
     "validate: no-such-folder\\r.xml.partial: cannot create"},
    {"ListNeedsNoModule", {"--list"}, 0, "5 render       level 3  renders return"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Usage.
// Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const Usage& usage, std::ostream* out) {
    *out << usage.name;
}

class ValidateUsage : public ::testing::TestWithParam<Usage> {};

TEST_P(ValidateUsage, FollowsTheProgramsConventions) {
    const Usage& usage = GetParam();
    // A folder for each row, such as validate-usage-Help, keeps the rows from sharing files when
    // tests run side by side.
    const std::string folder = FreshTestFolder(std::string("validate-usage-") + usage.name);
    std::vector<std::string> command = {"validate"};
    command.insert(command.end(), usage.arguments.begin(), usage.arguments.end());
    // RunHost rather than RunValidate, as the phrase is looked for in the whole output and not in
    // single lines.
    const HostRun run = RunHost(command, folder);
    EXPECT_EQ(run.exitCode, usage.exitCode);
    // The stream is picked by the expected exit code, not the actual one, so a run that ends with
    // the wrong code is still searched where the message belongs.
    EXPECT_TRUE(Contains(usage.exitCode == 2 ? run.err : run.out, usage.said));
}

// Names each test after its row instead of its index, as in
// Arguments/ValidateUsage.FollowsTheProgramsConventions/Help, so adding a row in the middle
// renames no other test.
INSTANTIATE_TEST_SUITE_P(Arguments, ValidateUsage, ::testing::ValuesIn(USAGES),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 1 runs the first three checks and names the level each other one starts at; the
// equals form of an option is the spaced form.
TEST(ValidateLevels, LevelOneRunsTheFirstThreeChecks) {
    const std::string folder = FreshTestFolder("validate-level-1");
    const ValidateRun run = RunValidate({TarnelModulePath(), "--level=1"}, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const int number : {1, 2, 3}) {
        // rfind with position 0 can match only at the start of the line, so this asks whether the
        // line begins with "[pass]"; the text after it is free to change.
        EXPECT_EQ(CheckLine(run, number).rfind("[pass]", 0), 0u) << CheckLine(run, number);
    }
    // These lines are compared whole: a check that did not run is reported with its reason and no
    // time.
    EXPECT_EQ(CheckLine(run, 4), "[not run] 4 settings: from level 2");
    EXPECT_EQ(CheckLine(run, 5), "[not run] 5 render: from level 3");
    EXPECT_EQ(CheckLine(run, 6), "[not run] 6 dialogs: from level 4");
    EXPECT_EQ(CheckLine(run, 7), "[not run] 7 lifetimes: from level 3");
}

// Cuts at the last " (", so brackets earlier in the line stay: "a (b) (c)" becomes "a (b)". A line
// without " (" comes back whole, because rfind then gives npos and substr takes everything.
std::string WithoutTime(const std::string& line) {
    return line.substr(0, line.rfind(" ("));
}

// A seed replays its cases: the same seed renders the same pixels, another seed others.
TEST(ValidateSeed, ReplaysTheSameCases) {
    const std::string folder = FreshTestFolder("validate-seed");
    const ValidateRun first =
        RunValidate({TarnelModulePath(), "--level", "3", "--seed", "7"}, folder);
    const ValidateRun again = RunValidate({TarnelModulePath(), "--level", "3", "--seed=7"}, folder);
    const ValidateRun other =
        RunValidate({TarnelModulePath(), "--level", "3", "--seed", "8"}, folder);
    // Stops here if the first run failed, as comparing the render lines would then say nothing
    // about seeds.
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.lines.front(), again.lines.front());
    EXPECT_TRUE(Contains(first.lines.front(), "level 3, seed 7"));
    // The time has to go from both comparisons: left in, it could break the equality here and
    // could satisfy the inequality below without any difference in the results.
    EXPECT_EQ(WithoutTime(CheckLine(first, 5)), WithoutTime(CheckLine(again, 5)));
    EXPECT_NE(WithoutTime(CheckLine(first, 5)), WithoutTime(CheckLine(other, 5)));
}

// The validator names itself and its version, from its one constant, in its help as in its
// reports.
TEST(ValidateHelp, NamesTheValidatorsVersion) {
    const HostRun run = RunHost({"validate", "--help"}, FreshTestFolder("validate-help"));
    EXPECT_EQ(run.exitCode, 0);
    // The newline and two spaces tie the name to the start of an indented line of the help.
    EXPECT_TRUE(Contains(run.out, std::string("\n  ") + VALIDATOR_NAME + " " + VALIDATOR_VERSION +
                                      " checks whether a plug-in module"));
}

// --list gives every check of the table, each with its number, its name (in kebab case, as
// --only and --skip take it), its level and what it looks at.
TEST(ValidateList, ListsEveryCheck) {
    const HostRun run = RunHost({"validate", "--list"}, FreshTestFolder("validate-list"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The loop indexes CheckList() by line number, so a differing count must end the test before
    // it reads past the table. Equal indexes also require the list to keep the table's order.
    ASSERT_EQ(lines.size(), CheckList().size());
    std::string names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CheckDefinition& check = CheckList()[i];
        std::smatch parts;
        // regex_match must take in the whole line: "5 render       level 3  renders return..."
        // splits into 5, render, 3 and the summary. A mismatch ends the test, since stoi would
        // throw on the empty groups.
        ASSERT_TRUE(std::regex_match(
            lines[i], parts, std::regex("([0-9]+) ([a-z]+(?:-[a-z]+)*) +level ([1-5])  (.+)")))
            << lines[i];
        EXPECT_EQ(std::stoi(parts[1]), check.number);
        EXPECT_EQ(parts[2], check.name);
        EXPECT_EQ(std::stoi(parts[3]), check.firstLevel);
        EXPECT_EQ(parts[4], check.summary);
        EXPECT_LE(lines[i].size(), 160u) << "more than one line's worth";
        // The comma goes before every name but the first, giving "image,load,..."; a leading one
        // would be refused as an empty name.
        names += (names.empty() ? "" : ",") + std::string(check.name);
    }
    // Every name listed is one that --only takes.
    const ValidateRun all = RunValidate({TarnelModulePath(), "--level=1", "--only", names},
                                        FreshTestFolder("validate-list-all"));
    // An unknown name would end the run with exit code 2. Level 1 is enough, as names of checks
    // from higher levels are still read.
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(CheckLine(all, 3).rfind("[pass] 3 descriptors", 0), 0u) << CheckLine(all, 3);
}

std::vector<std::string> WithoutTimes(const ValidateRun& run) {
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) {
        // Keeps the check lines only, in printed order; the opening line and the totals do not
        // start with a bracket.
        if (line.rfind("[", 0) == 0) {
            lines.push_back(line.substr(0, line.rfind(" (")));
        }
    }
    return lines;
}

// --only runs the checks it names, by name or number; every other check says in every report
// that it was left out, and why.
TEST(ValidateSelection, OnlyRunsTheChecksNamed) {
    const std::string folder = FreshTestFolder("validate-only");
    AskedRun asked;
    asked.module = TarnelModulePath();
    // The level stays at AskedRun's 3, the first at which render runs.
    asked.only = {"load", "render"};
    const ReportedRun reported = RunWithReports(asked, folder);
    EXPECT_EQ(reported.run.exitCode, 0) << reported.run.err;
    ExpectReportsHoldTheRun(reported, asked);
    for (int number = 1; number <= 7; ++number) {
        const nlohmann::json& check = CheckJson(reported, number);
        if (number == 2 || number == 5) {
            EXPECT_EQ(check.at("status"), "pass") << number;
        } else {
            EXPECT_EQ(check.at("status"), "not run") << number;
            // Holds for check 6 too, although level 3 would not reach it: being left out by --only
            // is reported ahead of the level.
            EXPECT_EQ(check.at("reason"), "left out: --only names other checks") << number;
        }
    }
    EXPECT_EQ(CheckLine(reported.run, 1), "[not run] 1 image: left out: --only names other checks");
    const ValidateRun byNumber =
        RunValidate({TarnelModulePath(), "--seed", "1", "--only=5,2"}, folder);
    // The numbers are given as 5,2, so equal lines also show that checks are reported in the
    // table's order, not in the order named.
    EXPECT_EQ(WithoutTimes(byNumber), WithoutTimes(reported.run));
}

// --skip leaves out the checks it names, and wins over --only.
TEST(ValidateSelection, SkipLeavesTheChecksNamedOut) {
    const std::string folder = FreshTestFolder("validate-skip");
    AskedRun asked;
    asked.module = TarnelModulePath();
    // Settings starts at level 2, so it is --skip and not the level that keeps it from running.
    asked.level = 2;
    asked.only = {"image", "load", "settings"};
    asked.skip = {"image", "settings"};
    const ReportedRun reported = RunWithReports(asked, folder);
    EXPECT_EQ(reported.run.exitCode, 0) << reported.run.err;
    ExpectReportsHoldTheRun(reported, asked);
    EXPECT_EQ(CheckLine(reported.run, 1), "[not run] 1 image: left out by --skip");
    EXPECT_EQ(CheckLine(reported.run, 4), "[not run] 4 settings: left out by --skip");
    EXPECT_EQ(CheckLine(reported.run, 2).rfind("[pass] 2 load: ", 0), 0u);
    EXPECT_EQ(CheckLine(reported.run, 3),
              "[not run] 3 descriptors: left out: --only names other checks");
    const ValidateRun byNumber = RunValidate(
        {TarnelModulePath(), "--seed=1", "--level=2", "--only=1,2,4", "--skip", "settings,1"},
        folder);
    EXPECT_EQ(WithoutTimes(byNumber), WithoutTimes(reported.run));
}

// docs/validate.md describes every check of the table, each under its own heading, and every
// option that --help gives.
TEST(ValidatePage, DescribesEveryCheckAndOption) {
    const std::string page = ReadFile(TARNEL_VALIDATE_PAGE);
    ASSERT_FALSE(page.empty()) << TARNEL_VALIDATE_PAGE;
    for (const CheckDefinition& check : CheckList()) {
        const std::string number = std::to_string(check.number);
        const std::string level = std::to_string(check.firstLevel);
        EXPECT_TRUE(Contains(page, "| " + number + " `" + check.name + "` | " + level + " | "));
        // The bracket is left open, so a heading may say more after the level.
        EXPECT_TRUE(Contains(page, "\n### " + number + " `" + check.name + "` (level " + level));
    }
    const HostRun help = RunHost({"validate", "--help"}, FreshTestFolder("validate-page"));
    std::smatch option;
    std::string usage = help.out;
    int options = 0;
    // Matches only options that begin a help line after two spaces; those mentioned within a line
    // are not counted.
    while (std::regex_search(usage, option, std::regex("\\n  (--[a-z-]+)"))) {
        EXPECT_TRUE(Contains(page, "| `" + option[1].str())) << "not in the options' table";
        // Goes on after the match. The groups in option point into usage, so they must be read
        // before this assignment.
        usage = option.suffix();
        ++options;
    }
    // Fails if the pattern stops matching, when the loop would check nothing; an option added to
    // the help needs this number raised.
    EXPECT_EQ(options, 16);
}

} // namespace
