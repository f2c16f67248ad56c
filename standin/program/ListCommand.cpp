/*
 * Loads the plug-in modules of one folder and prints each module with its classes. The listing
 * goes to standard output, while wrong usage and skipped modules go to the error output, so the
 * two can be told apart. Each question to a class runs inside CallPlugin, which is given the
 * module's path and the question's name.
 */
#include "program/Commands.h"
#include "standin/PluginCatalog.h"
#include "standin/PluginCall.h"
#include "standin/ProgramOutput.h"

namespace {

// A text of the module's, read in the call that gave it.
std::string Copied(const char* text) {
    // A null text becomes an empty one, since a std::string must not be built from null.
    return text != nullptr ? text : "";
}

void PrintModule(const PluginModule& module) {
    Say(Channel::Out, "%s: %s\n", module.path.c_str(), module.description.c_str());
    for (std::size_t i = 0; i < module.classes.size(); ++i) {
        const PluginDescriptor& descriptor = module.classes[i];
        // Numbers the class within its module, so the first one's name is asked for as "ClassName
        // of class 0".
        const std::string of = " of class " + std::to_string(i);
        const std::string name = CallPlugin(module.path, "ClassName" + of,
                                            [&] { return Copied(descriptor.ClassName()); });
        const std::string category =
            CallPlugin(module.path, "Category" + of, [&] { return Copied(descriptor.Category()); });
        const SuperClassId superClass =
            CallPlugin(module.path, "SuperClass" + of, [&] { return descriptor.SuperClass(); });
        const ClassId id =
            CallPlugin(module.path, "ClassID" + of, [&] { return descriptor.ClassID(); });
        Say(Channel::Out,
            "  class \"%s\"  category \"%s\"  super-class 0x%X  class id 0x%08X 0x%08X\n",
            name.c_str(), category.c_str(), static_cast<unsigned>(superClass),
            static_cast<unsigned>(id.PartA()), static_cast<unsigned>(id.PartB()));
    }
}

} // namespace

// Succeeds when at least one module was listed: a host runs with the plug-ins that load.
int ListCommand(const Arguments& arguments) {
    if (arguments.size() != 1) {
        return UsageError("list", arguments.empty() ? "which folder? DIR is missing"
                                                    : "surplus argument \"" + arguments[1] + "\"");
    }
    // A lone "-" passes as a folder name; anything longer that begins with a dash is taken for an
    // option.
    if (arguments[0].size() > 1 && arguments[0][0] == '-') {
        return UsageError("list", "unknown option \"" + arguments[0] + "\"");
    }
    const std::string& folder = arguments[0];
    PluginCatalog catalog;
    std::vector<std::string> problems;
    catalog.LoadFolder(folder, problems);
    // Told even when other modules load, since a skipped module does not change the exit code by
    // itself.
    for (const std::string& problem : problems) {
        Say(Channel::Err, "list: skipped %s\n", problem.c_str());
    }
    for (int i = 0; i < catalog.ModuleCount(); ++i) {
        PrintModule(*catalog.Module(i));
    }
    if (catalog.ModuleCount() == 0) {
        // With problems, the lines above have already said why nothing is listed.
        if (problems.empty()) {
            Say(Channel::Err, "list: no plug-in modules (*.flt) in %s\n", folder.c_str());
        }
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}
