#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "program/Commands.h"
#include "program/DefaultScene.h"

int SceneCommand(const Arguments& arguments) {
    if (!arguments.empty()) {
        std::fprintf(stderr, "usage: standin-host scene\n");
        return EXIT_USAGE;
    }
    // The text as it is, without carriage returns added: it is a file to be edited.
    _setmode(_fileno(stdout), _O_BINARY);
    std::fputs(DefaultSceneJson(), stdout);
    return std::fflush(stdout) == 0 ? EXIT_DONE : EXIT_FAILED;
}
