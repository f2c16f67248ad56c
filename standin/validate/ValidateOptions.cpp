#include "validate/ValidateOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ReadNumber(const std::string& text, unsigned long long& number) {
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    number = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool SetOption(const std::string& name, const std::string& value, ValidateOptions& options,
               std::string& problem) {
    unsigned long long number = 0;
    if (name == "--level") {
        if (!ReadNumber(value, number) || number < 1 || number > 5) {
            problem = "--level must be 1 to 5, not \"" + value + "\"";
            return false;
        }
        options.level = static_cast<int>(number);
    } else if (name == "--seed") {
        if (!ReadNumber(value, number)) {
            problem = "--seed must be a whole number, not \"" + value + "\"";
            return false;
        }
        options.seed = number;
        options.seedGiven = true;
    } else if (name == "--host-dir") {
        if (value.empty()) {
            problem = "--host-dir needs a folder";
            return false;
        }
        options.hostDir = value;
    } else {
        if (value.empty()) {
            problem = "--log needs a file name";
            return false;
        }
        options.log = value;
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
            if (name != "--level" && name != "--log" && name != "--seed" && name != "--host-dir") {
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
    if (options.module.empty()) {
        problem = "no module given";
        return false;
    }
    return true;
}

void PrintValidateUsage(Channel channel) {
    SayText(channel,
            "usage: standin-host validate MODULE.flt [--level 1-5] [--log FILE] [--seed N]\n"
            "                                         [--host-dir DIR]\n"
            "  Checks whether a plug-in module is safe for the host to load. Each check runs in a\n"
            "  process of its own, under a time limit, and ends with a one-line result.\n"
            "  --level N   how far to go (default 3):\n"
            "                1  image, load and descriptors\n"
            "                2  and the filters' identity and settings\n"
            "                3  and a small render and short lifetimes (100 filters, 10 loads)\n"
            "                4  and frames up to 3840 x 2160 with 1,000 seeded cases, the dialogs\n"
            "                   and full lifetimes (1,000 filters, 100 loads)\n"
            "                5  and 10,000 seeded cases\n"
            "  --log FILE  also write the report to FILE\n"
            "  --seed N    seed of the hostile cases, to replay a run (default: from the clock)\n"
            "  --host-dir DIR  a host installation's program folder: the image check also\n"
            "              looks up the module's imports in its libraries and, where its flt.dll\n"
            "              exports ImageFilter's vtable, compares the module's filters' vtables "
            "with it\n"
            "Exit codes:\n"
            "  0    every check passed or was skipped\n"
            "  1    a check failed\n"
            "  2    usage error, the log cannot be written, or --host-dir names no folder\n"
            "  130  interrupted by Ctrl+C before it finished: stderr says so\n");
}
