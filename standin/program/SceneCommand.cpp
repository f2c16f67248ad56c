#include "program/Commands.h"
#include "program/DefaultScene.h"
#include "standin/ProgramOutput.h"

// The text as it is, without carriage returns added: it is a file to be edited.
int SceneCommand(const Arguments& arguments) {
    if (!arguments.empty()) {
        return UsageError("scene", (arguments[0].size() > 1 && arguments[0][0] == '-'
                                        ? "unknown option \""
                                        : "surplus argument \"") +
                                       arguments[0] + "\"");
    }
    SayText(Channel::Out, DefaultSceneJson());
    return EXIT_DONE;
}
