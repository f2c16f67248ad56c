#include <algorithm>

#include "program/CaughtFailure.h"
#include "program/Commands.h"
#include "program/PluginCrashReport.h"
#include "standin/ProgramOutput.h"
#include "standin/WindowsError.h"

namespace {

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

int RunCommand(const Arguments& arguments) {
    if (arguments.empty()) {
        SayText(Channel::Err, UsageText());
        return EXIT_USAGE;
    }
    if (AsksForHelp(arguments[0])) {
        SayText(Channel::Out, UsageText());
        return EXIT_DONE;
    }
    const std::string& name = arguments[0];
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        Say(Channel::Err, "standin-host: unknown command \"%s\"\n", name.c_str());
        SayText(Channel::Err, UsageText());
        return EXIT_USAGE;
    }
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (!command->ownHelp && std::any_of(rest.begin(), rest.end(), [](const std::string& a) {
            return a == "--help" || a == "-h";
        })) {
        SayText(Channel::Out, UsageText());
        return EXIT_DONE;
    }
    ReportPluginCrashes("standin-host " + name);
    std::string problem;
    const int code = RunCaught([&] { return command->run(rest); }, problem);
    if (!problem.empty()) {
        Say(Channel::Err, "%s: %s\n", name.c_str(), problem.c_str());
    }
    return code;
}

} // namespace

int RunProgram(const Arguments& arguments) {
    const int code = RunCommand(arguments);
    // What a command printed is its result: output that did not arrive is a failure.
    if (OutputFailure() != 0) {
        Say(Channel::Err, "standin-host: cannot write to the standard output (%s)\n",
            WindowsErrorText(OutputFailure(), "the standard output").c_str());
        return EXIT_FAILED;
    }
    return code;
}
