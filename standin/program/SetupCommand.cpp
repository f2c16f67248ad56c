#include <cstdio>

#include "program/CommandOptions.h"
#include "program/Commands.h"
#include "program/ConfiguredFilter.h"
#include "program/DisplayNeeded.h"
#include "program/HostMainWindow.h"
#include "standin/OutputFiles.h"
#include "program/ProgramFolder.h"
#include "program/SceneFile.h"
#include "program/SceneTextEdit.h"
#include "program/Stage.h"
#include "program/TakenClassIds.h"
#include "standin/ProgramOutput.h"
#include "standin/QuotedText.h"
#include "standin/SceneImplementation.h"

namespace {

int Fail(const std::string& problem) {
    Say(Channel::Err, "setup: %s\n", problem.c_str());
    return EXIT_FAILED;
}

bool ReadFilterNumber(const std::string& value, std::size_t& filter) {
    // The limit of six digits keeps std::stoul within its range, so it cannot throw; 999999 is the
    // largest number accepted.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
        value.size() > 6) {
        return false;
    }
    filter = std::stoul(value);
    return true;
}

} // namespace

// The filter's control dialog over the scene's stored block: OK stores the new block in the
// scene file, which is replaced whole with only that block changed; Cancel leaves the file as
// it was.
int SetupCommand(const Arguments& arguments) {
    CommandOptions options;
    std::string problem;
    if (!ReadCommandOptions(arguments, {"--filter", "--plugins"}, 1, options, problem)) {
        return UsageError("setup", problem);
    }
    std::size_t index = 0;
    if (options.positional.empty()) {
        return UsageError("setup", "which scene file? SCENE.json is missing");
    }
    if (options.Has("--filter") && !ReadFilterNumber(options.Value("--filter", ""), index)) {
        return UsageError("setup", "--filter takes a filter's number, 0 for the first");
    }
    const std::string& path = options.positional[0];
    std::string text;
    SceneDescription scene;
    if (!ReadSceneText(path, text, problem) || !ParseScene(text, path, scene, problem)) {
        return Fail(problem);
    }
    if (index >= scene.filters.size()) {
        return Fail(path + ": there is no filters[" + std::to_string(index) + "] to set up");
    }
    const FilterDescription& described = scene.filters[index];

    PluginCatalog catalog;
    std::vector<std::string> skipped;
    catalog.LoadFolder(options.Value("--plugins", ProgramFolder()), skipped);
    SayTakenClassIds("setup", catalog);
    const std::string number = "filters[" + std::to_string(index) + "]";
    const HostedFilter filter = CreateConfiguredFilter(
        catalog, described, number + " (" + EscapedText(described.className) + ")", problem);
    if (!filter) {
        return Fail(number + ": " + problem);
    }

    Stage stage(scene);
    INT_PTR ended;
    {
        // The scene's nodes are what Browse offers while the dialog is open.
        ScopedHostInterface registered(stage.Scene());
        HostMainWindow main("Stand-in Host - " + path);
        if (main.Window() == nullptr) {
            return Fail(DisplayNeeded("the control dialog"));
        }
        ended = filter.In("ShowControl", "",
                          [&](PluginFilter& f) { return f.ShowControl(main.Window()); });
    }
    if (ended == 0) {
        Say(Channel::Out, "setup: cancelled; %s is unchanged\n", path.c_str());
        return EXIT_DONE;
    }
    if (ended != 1) {
        return Fail("the filter's control dialog did not open (" + std::to_string(ended) + ")");
    }

    std::vector<unsigned char> block(
        filter.In("EvaluateConfigure", "", [](PluginFilter& f) { return f.EvaluateConfigure(); }));
    if (block.empty() || filter.In("SaveConfigure", "", [&](PluginFilter& f) {
            return f.SaveConfigure(block.data());
        }) != TRUE) {
        return Fail("the filter gave no settings to store; " + path + " is unchanged");
    }
    std::string edited;
    if (!SceneTextWithSettings(text, index, block, edited, problem)) {
        return Fail(path + ": " + problem);
    }
    if (!WriteFileAtomically(path, edited, problem)) {
        return Fail(problem);
    }
    Say(Channel::Out, "setup: stored the settings of filters[%zu] (%s) in %s\n", index,
        described.className.c_str(), path.c_str());
    return EXIT_DONE;
}
