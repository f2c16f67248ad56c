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
