#pragma once

#include <memory>
#include <string>
#include <vector>
#include <windows.h>

#include "standin/PluginObjects.h"

// One plug-in module that loaded and passed the version check.
struct PluginModule {
    std::string path;
    std::string description;
    HMODULE handle = nullptr;
    std::vector<PluginDescriptor> classes;
};

// One class of a loaded module.
struct PluginClass {
    const PluginModule* module = nullptr;
    PluginDescriptor descriptor;
};

// The plug-in modules of a host session, loaded as the host loads them: LoadLibrary, then the
// four exports. Modules stay loaded until the catalog goes.
class PluginCatalog {
public:
    PluginCatalog();
    ~PluginCatalog();
    PluginCatalog(const PluginCatalog&) = delete;
    PluginCatalog& operator=(const PluginCatalog&) = delete;

    // False, with a one-line reason in problem, when the file does not load, lacks an export,
    // is built for another interface version, or offers a class identifier that a module
    // loaded before it offers already (the first one loaded is kept); the module is then
    // unloaded again.
    bool LoadModule(const std::string& path, std::string& problem);
    // Every *.flt of the folder (any case), in the order of their names as Windows' own file
    // system lists them: compared character by character ignoring case, exact case deciding a
    // tie. One line per module that could not be loaded goes to problems; the others are
    // loaded all the same.
    int LoadFolder(const std::string& folder, std::vector<std::string>& problems);

    int ModuleCount() const;
    // Null outside 0 .. ModuleCount() - 1.
    const PluginModule* Module(int index) const;
    // The first class of that name, by exact match; its descriptor is empty when none is.
    PluginClass FindClass(const std::string& name) const;
    // The class of that identifier; its descriptor is empty when none is.
    PluginClass FindClassId(ClassId id) const;
    // The lines of the modules refused for a class identifier taken already, as problem had
    // them: the host names these wherever it loads plug-ins, not only when one is missed.
    const std::vector<std::string>& TakenClassIds() const;

private:
    std::vector<std::unique_ptr<PluginModule>> modules;
    std::vector<std::string> takenClassIds;
};
