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

    // False, with a one-line reason in problem, when the file does not load, lacks an export
    // or is built for another interface version; the module is then unloaded again.
    bool LoadModule(const std::string& path, std::string& problem);
    // Every *.flt of the folder (any case), in name order. One line per module that could not
    // be loaded goes to problems; the others are loaded all the same.
    int LoadFolder(const std::string& folder, std::vector<std::string>& problems);

    int ModuleCount() const;
    // Null outside 0 .. ModuleCount() - 1.
    const PluginModule* Module(int index) const;
    // The first class of that name, by exact match; its descriptor is empty when none is.
    PluginClass FindClass(const std::string& name) const;

private:
    std::vector<std::unique_ptr<PluginModule>> modules;
};
