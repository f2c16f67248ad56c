/*
 * Turns the program's arguments into one command's run and an exit code. The first argument picks
 * the help or a command looked up by name. Help requests and unknown names are settled before
 * crash reporting and interruption handling are set up; a command then runs inside RunCaught,
 * which hands a failure back as text and a code. Whichever path was taken, a last look at the
 * output can still replace the code with EXIT_FAILED.
 */
#include <algorithm>

#include "program/CaughtFailure.h"
#include "program/Commands.h"
#include "program/Interruption.h"
#include "program/PluginCrashReport.h"
#include "standin/ProgramOutput.h"
#include "standin/WindowsError.h"

namespace {

bool AsksForHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "help";
}

// --help or -h among the arguments, before a "--" that makes the rest plain arguments.
bool HelpAmong(const Arguments& arguments) {
    const auto end = std::find(arguments.begin(), arguments.end(), "--");
    return std::any_of(arguments.begin(), end,
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int ShowHelp(const Command& command) {
    // A command with ownHelp is run with --help as its sole argument, and its own exit code is
    // returned.
    if (command.ownHelp) {
        return command.run({"--help"});
    }
    SayText(Channel::Out, CommandHelpText(command));
    return EXIT_DONE;
}

int UnknownCommand(const std::string& name) {
    Say(Channel::Err, "standin-host: unknown command \"%s\"\n", name.c_str());
    SayText(Channel::Err, UsageText());
    return EXIT_USAGE;
}

// help, or help COMMAND.
int HelpCommand(const Arguments& rest) {
    if (rest.empty() || AsksForHelp(rest[0])) {
        SayText(Channel::Out, UsageText());
        return EXIT_DONE;
    }
    if (rest.size() > 1) {
        Say(Channel::Err, "help: surplus argument \"%s\"\nusage: standin-host help [COMMAND]\n",
            rest[1].c_str());
        return EXIT_USAGE;
    }
    const Command* command = FindCommand(rest[0]);
    return command != nullptr ? ShowHelp(*command) : UnknownCommand(rest[0]);
}

int RunCommand(const Arguments& arguments) {
    if (arguments.empty()) {
        SayText(Channel::Err, UsageText());
        return EXIT_USAGE;
    }
    const std::string& name = arguments[0];
    const Arguments rest(arguments.begin() + 1, arguments.end());
    // "--help setup" goes the same way as "help setup": the arguments after the first one name the
    // command.
    if (AsksForHelp(name)) {
        return HelpCommand(rest);
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        return UnknownCommand(name);
    }
    // A command with ownHelp gets its --help unfiltered through run. For the others, HelpAmong
    // stops at "--", so "NAME -- --help" runs the command.
    if (!command->ownHelp && HelpAmong(rest)) {
        return ShowHelp(*command);
    }
    // Both are set up before the command starts, so that its whole run is covered.
    ReportPluginCrashes("standin-host " + name);
    EndOnInterruption(name);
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
