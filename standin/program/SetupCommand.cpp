#include <cstdio>
#include <memory>

#include "program/Commands.h"
#include "program/ConfiguredFilter.h"
#include "program/HostMainWindow.h"
#include "program/OutputFiles.h"
#include "program/ProgramFolder.h"
#include "program/SceneFile.h"
#include "program/Stage.h"
#include "standin/SceneImplementation.h"

namespace {

struct SetupOptions {
    std::string scene;
    std::size_t filter = 0;
    std::string plugins;
};

bool ReadOptions(const Arguments& arguments, SetupOptions& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--filter" || argument == "--plugins") {
            if (i + 1 == arguments.size()) {
                return false;
            }
            const std::string& value = arguments[++i];
            if (argument == "--plugins") {
                options.plugins = value;
                continue;
            }
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
                value.size() > 6) {
                return false;
            }
            options.filter = std::stoul(value);
        } else if (argument.rfind("--", 0) == 0 || !options.scene.empty()) {
            return false;
        } else {
            options.scene = argument;
        }
    }
    return !options.scene.empty();
}

int Fail(const std::string& problem) {
    std::fprintf(stderr, "setup: %s\n", problem.c_str());
    return EXIT_FAILED;
}

// The scene's nodes are what Browse offers while the dialog is open.
class RegisteredScene {
public:
    explicit RegisteredScene(InterfaceImplementation& scene) { RegisterHostInterface(&scene); }
    ~RegisteredScene() { RegisterHostInterface(nullptr); }
    RegisteredScene(const RegisteredScene&) = delete;
    RegisteredScene& operator=(const RegisteredScene&) = delete;
};

} // namespace

// The filter's control dialog over the scene's stored block: OK stores the new block in the
// scene file, replacing it whole; Cancel leaves the file as it was.
int SetupCommand(const Arguments& arguments) {
    SetupOptions options;
    if (!ReadOptions(arguments, options)) {
        std::fprintf(stderr, "usage: standin-host setup SCENE.json [--filter N] "
                             "[--plugins DIR]\n");
        return EXIT_USAGE;
    }
    std::string problem;
    SceneDescription scene;
    if (!ReadSceneFile(options.scene, scene, problem)) {
        return Fail(problem);
    }
    if (options.filter >= scene.filters.size()) {
        return Fail(options.scene + ": there is no filters[" + std::to_string(options.filter) +
                    "] to set up");
    }
    FilterDescription& described = scene.filters[options.filter];

    PluginCatalog catalog;
    std::vector<std::string> skipped;
    catalog.LoadFolder(options.plugins.empty() ? ProgramFolder() : options.plugins, skipped);
    std::unique_ptr<PluginFilter> filter = CreateConfiguredFilter(catalog, described, problem);
    if (!filter) {
        return Fail("filters[" + std::to_string(options.filter) + "]: " + problem);
    }

    Stage stage(scene);
    INT_PTR ended;
    {
        RegisteredScene registered(stage.Scene());
        HostMainWindow main("Stand-in Host - " + options.scene);
        if (main.Window() == nullptr) {
            return Fail("no window to open the dialog over");
        }
        ended = filter->ShowControl(main.Window());
    }
    if (ended == 0) {
        std::printf("setup: cancelled; %s is unchanged\n", options.scene.c_str());
        return EXIT_DONE;
    }
    if (ended != 1) {
        return Fail("the filter's control dialog did not open (" + std::to_string(ended) + ")");
    }

    std::vector<unsigned char> block(filter->EvaluateConfigure());
    if (block.empty() || filter->SaveConfigure(block.data()) != TRUE) {
        return Fail("the filter gave no settings to store; " + options.scene + " is unchanged");
    }
    described.hasSettings = true;
    described.settings = block;
    const std::string json = SceneToJson(scene);
    if (!WriteFileAtomically(options.scene, std::vector<unsigned char>(json.begin(), json.end()),
                             problem)) {
        return Fail(problem);
    }
    std::printf("setup: stored the settings of filters[%zu] (%s) in %s\n", options.filter,
                described.className.c_str(), options.scene.c_str());
    return EXIT_DONE;
}
