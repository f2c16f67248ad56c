#include "program/Commands.h"

namespace {

// One line per command.
const Command COMMANDS[] = {
    {"list", "DIR", "list the classes of every plug-in module (*.flt) in DIR", ListCommand},
    {"render", "[SCENE.json] [--out DIR] [--plugins DIR]",
     "render a scene (the default one without SCENE.json) through its filters into PNG frames "
     "and a contact sheet",
     RenderCommand},
    {"scene", "", "write the default scene, as JSON, to the standard output", SceneCommand},
    {"setup", "SCENE.json [--filter N] [--plugins DIR]",
     "set up a filter of the scene (the first without --filter) in its control dialog; OK "
     "stores its new settings in the scene file, Cancel leaves the file as it was",
     SetupCommand},
    {"about", "[CLASS] [--plugins DIR]", "show the about box of a filter class (Tarnel by default)",
     AboutCommand},
    {"validate", "MODULE.flt [--level 1-5] [--log FILE] [--seed N]",
     "check whether a plug-in module is safe for the host to load, each check in a process of "
     "its own; --help tells more",
     ValidateCommand},
};

} // namespace

const Command* FindCommand(const std::string& name) {
    for (const Command& command : COMMANDS) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

void PrintUsage(std::FILE* stream) {
    std::fprintf(stream, "usage: standin-host COMMAND [ARGUMENTS]\n");
    for (const Command& command : COMMANDS) {
        std::fprintf(stream, "  %s %s\n      %s\n", command.name, command.arguments,
                     command.summary);
    }
}
