#include <cstdio>
#include <memory>

#include "program/Commands.h"
#include "program/ConfiguredFilter.h"
#include "program/HostMainWindow.h"
#include "program/ProgramFolder.h"

namespace {

struct AboutOptions {
    std::string className = "Tarnel";
    std::string plugins;
};

bool ReadOptions(const Arguments& arguments, AboutOptions& options) {
    bool named = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--plugins") {
            if (i + 1 == arguments.size()) {
                return false;
            }
            options.plugins = arguments[++i];
        } else if (argument.rfind("--", 0) == 0 || named) {
            return false;
        } else {
            options.className = argument;
            named = true;
        }
    }
    return true;
}

} // namespace

// The about box of a filter class, over the host's window; its end code on the output.
int AboutCommand(const Arguments& arguments) {
    AboutOptions options;
    if (!ReadOptions(arguments, options)) {
        std::fprintf(stderr, "usage: standin-host about [CLASS] [--plugins DIR]\n");
        return EXIT_USAGE;
    }
    PluginCatalog catalog;
    std::vector<std::string> skipped;
    catalog.LoadFolder(options.plugins.empty() ? ProgramFolder() : options.plugins, skipped);
    FilterDescription described;
    described.className = options.className;
    std::string problem;
    std::unique_ptr<PluginFilter> filter = CreateConfiguredFilter(catalog, described, problem);
    if (!filter) {
        std::fprintf(stderr, "about: %s\n", problem.c_str());
        return EXIT_FAILED;
    }
    HostMainWindow main("Stand-in Host");
    if (main.Window() == nullptr) {
        std::fprintf(stderr, "about: no window to open the about box over\n");
        return EXIT_FAILED;
    }
    const int ended = filter->ShowAbout(main.Window());
    if (ended == -1) {
        std::fprintf(stderr, "about: the about box of \"%s\" did not open\n",
                     options.className.c_str());
        return EXIT_FAILED;
    }
    std::printf("about: the about box of \"%s\" ended with %d\n", options.className.c_str(), ended);
    return EXIT_DONE;
}
