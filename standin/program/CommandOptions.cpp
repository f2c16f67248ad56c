/*
 * Sorts a command's arguments into named values and positional ones. ReadCommandOptions stops at
 * the first mistake and explains it in problem, with options then holding what was read so far;
 * Value looks up a result afterwards.
 */
#include "program/CommandOptions.h"

#include <algorithm>

std::string CommandOptions::Value(const std::string& name, const std::string& otherwise) const {
    const auto found = values.find(name);
    // An option given with an empty value counts as given, so the fallback is not used.
    return found != values.end() ? found->second : otherwise;
}

bool ReadCommandOptions(const Arguments& arguments, const std::vector<std::string>& known,
                        std::size_t maxPositional, CommandOptions& options, std::string& problem) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument are positional, and so is everything after "--", even
        // "-x".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            if (options.positional.size() == maxPositional) {
                problem = "surplus argument \"" + argument + "\"";
                return false;
            }
            options.positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Only the first equals sign divides: "--plugins=a=b" gives the value "a=b". Without one,
        // the whole argument is the name.
        const std::string name = argument.substr(0, equals);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            problem = "unknown option \"" + name + "\"";
            return false;
        }
        if (options.Has(name)) {
            problem = "option \"" + name + "\" given twice";
            return false;
        }
        if (equals != std::string::npos) {
            options.values[name] = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value even if it begins with a dash, and is not
            // read again as an option.
            options.values[name] = arguments[++i];
        } else {
            problem = "option \"" + name + "\" needs a value";
            return false;
        }
    }
    return true;
}
