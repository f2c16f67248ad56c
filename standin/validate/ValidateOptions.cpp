#include "validate/ValidateOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "validate/RenderCases.h"
#include "validate/ValidatorIdentity.h"

namespace {

const char* const VALUE_OPTIONS[] = {"--level",     "--log",    "--seed",   "--json",     "--junit",
                                     "--only",      "--skip",   "--repeat", "--host-dir", "--case",
                                     "--artefacts", "--record", "--compare"};
// SetFlag takes whatever is not --list or --shuffle for --warnings-fail, so a flag added here
// needs a branch there. --help is handled before this table is used.
const char* const FLAGS[] = {"--list", "--shuffle", "--warnings-fail"};

// Takes the array by reference, so its size is deduced and a table can grow without a count to
// keep. Names must match in full: "--lev" is unknown.
template <std::size_t N> bool Among(const char* const (&names)[N], const std::string& name) {
    for (const char* known : names) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

bool ReadNumber(const std::string& text, unsigned long long& number) {
    // strtoull would accept leading blanks and a sign, turning "-1" into the largest number, so
    // the text must start with a digit.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    // strtoull leaves errno alone on success, so an old error has to be cleared for the overflow
    // test below to mean anything.
    errno = 0;
    number = std::strtoull(text.c_str(), &end, 10);
    // "12x" fails because end stops at the x; a number past 64 bits fails through errno.
    return errno == 0 && *end == '\0';
}

void SetFlag(const std::string& name, ValidateOptions& options) {
    if (name == "--list") {
        options.list = true;
    } else if (name == "--shuffle") {
        options.cases.shuffle = true;
    } else {
        options.warningsFail = true;
    }
}

bool SetFile(const std::string& name, const std::string& value, ValidateOptions& options,
             std::string& problem) {
    if (value.empty()) {
        problem = name + " needs a file name";
        return false;
    }
    (name == "--log" ? options.log : name == "--json" ? options.json : options.junit) = value;
    return true;
}

bool SetOption(const std::string& name, const std::string& value, ValidateOptions& options,
               std::string& problem) {
    unsigned long long number = 0;
    if (name == "--level") {
        if (!ReadNumber(value, number) || number < 1 || number > 5) {
            problem = "--level must be 1 to 5, not \"" + value + "\"";
            return false;
        }
        options.selection.level = static_cast<int>(number);
    } else if (name == "--seed") {
        if (!ReadNumber(value, number)) {
            problem = "--seed must be a whole number, not \"" + value + "\"";
            return false;
        }
        options.seed = number;
        options.seedGiven = true;
    } else if (name == "--repeat") {
        if (!ReadNumber(value, number) || number < 1 || number > MOST_REPEATS) {
            problem =
                "--repeat must be 1 to " + std::to_string(MOST_REPEATS) + ", not \"" + value + "\"";
            return false;
        }
        options.cases.repeat = static_cast<int>(number);
    } else if (name == "--host-dir") {
        if (value.empty()) {
            problem = "--host-dir needs a folder";
            return false;
        }
        options.hostDir = value;
    } else if (name == "--case") {
        if (!ReadNumber(value, number) || number > 0x7FFFFFFF) {
            problem = "--case must be the number of a seeded case, not \"" + value + "\"";
            return false;
        }
        options.request.seededCase = static_cast<long long>(number);
        options.selection.oneCase = true;
    } else if (name == "--artefacts") {
        if (value.empty()) {
            problem = "--artefacts needs a folder";
            return false;
        }
        options.request.artefacts = value;
    } else if (name == "--record" || name == "--compare") {
        if (value.empty()) {
            problem = name + " needs a folder";
            return false;
        }
        (name == "--record" ? options.record : options.compare) = value;
    } else if (name == "--only" || name == "--skip") {
        return ReadCheckNames(name, value,
                              name == "--only" ? options.selection.only : options.selection.skip,
                              problem);
    } else {
        return SetFile(name, value, options, problem);
    }
    return true;
}

// A seeded case of the render check is one of those the level runs.
bool CaseFitsLevel(const ValidateOptions& options, std::string& problem) {
    const long long seededCase = options.request.seededCase;
    if (seededCase < 0) {
        return true;
    }
    const int level = options.selection.level;
    const CheckDefinition* render = FindCheck(RENDER_CHECK_NAME);
    if (level < render->firstLevel) {
        problem = "--case names a seeded case of the render check, which runs from level " +
                  std::to_string(render->firstLevel) + ", not at level " + std::to_string(level);
        return false;
    }
    const std::size_t count = SeededCaseCount(level);
    if (static_cast<std::size_t>(seededCase) >= count) {
        problem = "--case " + std::to_string(seededCase) + ": level " + std::to_string(level) +
                  " runs seeded cases 0 to " + std::to_string(count - 1);
        return false;
    }
    return true;
}

// --case runs the render check alone, so a selection that leaves it out would run nothing.
bool CaseFitsSelection(const ValidateOptions& options, std::string& problem) {
    if (options.request.seededCase < 0) {
        return true;
    }
    const int render = FindCheck(RENDER_CHECK_NAME)->number;
    const std::vector<int>& only = options.selection.only;
    const std::vector<int>& skip = options.selection.skip;
    const char* leftOutBy =
        std::find(skip.begin(), skip.end(), render) != skip.end()                    ? "--skip"
        : !only.empty() && std::find(only.begin(), only.end(), render) == only.end() ? "--only"
                                                                                     : nullptr;
    if (leftOutBy != nullptr) {
        problem = std::string("--case runs a case of the render check, which ") + leftOutBy +
                  " leaves out";
        return false;
    }
    return true;
}

// --record and --compare render their own fixed set and run no check, so the options that
// choose checks and cases have nothing to act on.
bool RegressionOptionsFit(const ValidateOptions& options, std::string& problem) {
    if (options.record.empty() && options.compare.empty()) {
        return true;
    }
    const std::string mode = options.record.empty() ? "--compare" : "--record";
    const char* conflict = !options.record.empty() && !options.compare.empty() ? "--compare"
                           : !options.selection.only.empty()                   ? "--only"
                           : !options.selection.skip.empty()                   ? "--skip"
                           : options.cases.repeat > 1                          ? "--repeat"
                           : options.cases.shuffle                             ? "--shuffle"
                           : !options.hostDir.empty()                          ? "--host-dir"
                           : options.request.seededCase >= 0                   ? "--case"
                           : !options.request.artefacts.empty()                ? "--artefacts"
                           : options.list                                      ? "--list"
                                                                               : nullptr;
    if (conflict != nullptr) {
        problem = mode + " runs no check and takes no " + conflict;
        return false;
    }
    return true;
}

} // namespace

bool ReadValidateOptions(const std::vector<std::string>& arguments, ValidateOptions& options,
                         std::string& problem) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return true;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            if (Among(FLAGS, name)) {
                if (equals != std::string::npos) {
                    problem = name + " takes no value";
                    return false;
                }
                SetFlag(name, options);
                continue;
            }
            if (!Among(VALUE_OPTIONS, name)) {
                problem = "unknown option " + name;
                return false;
            }
            std::string value;
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                problem = name + " needs a value";
                return false;
            }
            if (!SetOption(name, value, options, problem)) {
                return false;
            }
        } else if (options.module.empty()) {
            options.module = argument;
        } else {
            problem = "unexpected argument \"" + argument + "\"";
            return false;
        }
    }
    if (options.module.empty() && !options.list) {
        problem = "no module given";
        return false;
    }
    return CaseFitsLevel(options, problem) && CaseFitsSelection(options, problem) &&
           RegressionOptionsFit(options, problem);
}

void PrintValidateUsage(Channel channel) {
    SayText(
        channel,
        "usage: standin-host validate MODULE.flt [--level 1-5] [--seed N] [--only NAMES]\n"
        "           [--skip NAMES] [--repeat N] [--shuffle] [--warnings-fail] [--log FILE]\n"
        "           [--json FILE] [--junit FILE] [--host-dir DIR] [--case N] [--artefacts DIR]\n"
        "       standin-host validate MODULE.flt --record DIR | --compare DIR [--log FILE]\n"
        "           [--json FILE] [--junit FILE]\n"
        "       standin-host validate --list\n");
    Say(channel, "  %s %s checks whether a plug-in module is safe for the host to load.\n",
        VALIDATOR_NAME, VALIDATOR_VERSION);
    SayText(
        channel,
        "  Each check runs in a process of its own, under a time limit, and ends with a one-line\n"
        "  result: pass, warn (legal but suspect), fail, skip (cannot run here), crash, hang or\n"
        "  not run.\n"
        "  --level N        how far to go (default 3):\n"
        "                     1  image, load and descriptors\n"
        "                     2  and the filters' identity and settings\n"
        "                     3  and a small render and short lifetimes (100 filters, 10 loads)\n"
        "                     4  and frames up to 3840 x 2160 with 1,000 seeded cases, the\n"
        "                        dialogs and full lifetimes (1,000 filters, 100 loads)\n"
        "                     5  and 10,000 seeded cases\n"
        "  --seed N         seed of the hostile cases and of --shuffle's order, to replay a run\n"
        "                   (default: from the clock)\n"
        "  --only NAMES     run only these checks: names or numbers, comma-separated\n"
        "  --skip NAMES     leave these checks out\n"
        "  --repeat N       run each case of every check N times (1 to 100)\n"
        "  --shuffle        run the checks and their cases in an order drawn from the seed\n"
        "  --warnings-fail  a warning fails its check, and the run\n"
        "  --log FILE       also write the report to FILE\n"
        "  --json FILE      write the report as JSON to FILE\n"
        "  --junit FILE     write the report as JUnit XML to FILE\n"
        "  --host-dir DIR   a host installation's program folder: the image check also looks\n"
        "                   up the module's imports in its libraries and, where its flt.dll\n"
        "                   exports ImageFilter's vtable, compares the filters' vtables with it\n"
        "  --case N         run the render check's seeded case N alone (the report prints the\n"
        "                   command for each failing one), with --seed and --level as it ran\n"
        "  --artefacts DIR  write each failing render case, and the --case one, into DIR: its\n"
        "                   settings block, its frame with the guard pixels, and a scene file\n"
        "                   that the render command renders as the case\n"
        "  --record DIR     render a fixed set of cases on every class and keep the results and\n"
        "                   the PutPixels calls in DIR, instead of running the checks\n"
        "  --compare DIR    render the set again and list the cases that differ from DIR's record\n"
        "  --list           list the checks: number, name, level and what each looks at\n"
        "Exit codes:\n"
        "  0    every check passed, warned, was skipped or was not run; no case differs from\n"
        "       the record\n"
        "  1    a check failed, crashed or hung (or warned, with --warnings-fail); cases differ\n"
        "       from the record, or the record or compare crashed or hung\n"
        "  2    usage error, a report file cannot be written, --host-dir names no folder, or\n"
        "       --compare's folder holds no record\n"
        "  130  interrupted by Ctrl+C before it finished: stderr says so\n");
}

void PrintCheckList(Channel channel) {
    for (const CheckDefinition& check : CheckList()) {
        // Names are padded to 12 columns so that the levels line up: "render" gets six more
        // spaces.
        Say(channel, "%d %-12s level %d  %s\n", check.number, check.name, check.firstLevel,
            check.summary);
    }
}
