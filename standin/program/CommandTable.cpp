#include "program/Commands.h"
#include "standin/ProgramOutput.h"

namespace {

// One line per command.
const Command COMMANDS[] = {
    {"list", "DIR", "list the classes of every plug-in module (*.flt) in DIR", ListCommand, false},
    {"render", "[SCENE.json] [--out DIR] [--plugins DIR]",
     "render a scene (the default one without SCENE.json) through its filters into PNG frames "
     "and a contact sheet",
     RenderCommand, false},
    {"scene", "", "write the default scene, as JSON, to the standard output", SceneCommand, false},
    {"setup", "SCENE.json [--filter N] [--plugins DIR]",
     "set up a filter of the scene (the first without --filter) in its control dialog; OK "
     "stores its new settings in the scene file, Cancel leaves the file as it was",
     SetupCommand, false},
    {"about", "[CLASS] [--plugins DIR]", "show the about box of a filter class (Tarnel by default)",
     AboutCommand, false},
    {"validate", "MODULE.flt [--level 1-5] [--log FILE] [--seed N]",
     "check whether a plug-in module is safe for the host to load, each check in a process of "
     "its own; --help tells more",
     ValidateCommand, true},
};

std::string NameAndArguments(const Command& command) {
    std::string line = command.name;
    if (command.arguments[0] != '\0') {
        line += std::string(" ") + command.arguments;
    }
    return line;
}

} // namespace

const Command* FindCommand(const std::string& name) {
    for (const Command& command : COMMANDS) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

std::string UsageText() {
    std::string text = "usage: standin-host COMMAND [ARGUMENTS]\n";
    for (const Command& command : COMMANDS) {
        text += "  " + NameAndArguments(command) + "\n      " + command.summary + "\n";
    }
    text += "  help, --help, -h\n      show this text\n"
            "Options take their value as \"--out DIR\" or \"--out=DIR\". Run it quietly under "
            "Wine with WINEDEBUG=-all; setup and about open windows and need a display.\n";
    return text;
}

int UsageError(const std::string& name, const std::string& problem) {
    const Command* command = FindCommand(name);
    Say(Channel::Err, "%s: %s\nusage: %s\n", name.c_str(), problem.c_str(),
        ("standin-host " +
         (command != nullptr ? NameAndArguments(*command) : "COMMAND [ARGUMENTS]"))
            .c_str());
    return EXIT_USAGE;
}
