/*
 * Shows a filter class's about box and reports how it ended. The command reads its options, loads
 * the plug-in folder, creates the filter, opens a window to own the box and then runs it; a step
 * that fails prints its reason and ends the command.
 */
#include "program/CommandOptions.h"
#include "program/Commands.h"
#include "program/ConfiguredFilter.h"
#include "program/DisplayNeeded.h"
#include "program/HostMainWindow.h"
#include "program/ProgramFolder.h"
#include "program/TakenClassIds.h"
#include "standin/ProgramOutput.h"

// The about box of a filter class, over the host's window; its end code on the output.
int AboutCommand(const Arguments& arguments) {
    CommandOptions options;
    std::string problem;
    if (!ReadCommandOptions(arguments, {"--plugins"}, 1, options, problem)) {
        return UsageError("about", problem);
    }
    // Declared before the filter and so destroyed after it: the plug-in's code must stay loaded
    // while its object exists.
    PluginCatalog catalog;
    std::vector<std::string> skipped;
    catalog.LoadFolder(options.Value("--plugins", ProgramFolder()), skipped);
    SayTakenClassIds("about", catalog);
    FilterDescription described;
    // The one positional argument names the class; without it, "Tarnel" is used.
    described.className = options.positional.empty() ? "Tarnel" : options.positional[0];
    const HostedFilter filter = CreateConfiguredFilter(
        catalog, described, "a filter of class \"" + described.className + "\"", problem);
    if (!filter) {
        Say(Channel::Err, "about: %s\n", problem.c_str());
        return EXIT_FAILED;
    }
    HostMainWindow main("Stand-in Host");
    if (main.Window() == nullptr) {
        Say(Channel::Err, "about: %s\n", DisplayNeeded("the about box").c_str());
        return EXIT_FAILED;
    }
    const int ended =
        filter.In("ShowAbout", "", [&](PluginFilter& f) { return f.ShowAbout(main.Window()); });
    // Only -1 means that the box did not open. Any other value, 0 included, is printed as its end
    // code and the command counts as done.
    if (ended == -1) {
        Say(Channel::Err, "about: the about box of \"%s\" did not open\n",
            described.className.c_str());
        return EXIT_FAILED;
    }
    Say(Channel::Out, "about: the about box of \"%s\" ended with %d\n", described.className.c_str(),
        ended);
    return EXIT_DONE;
}
