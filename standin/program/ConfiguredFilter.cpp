/*
 * Turns a filter's description from a scene into a live, configured filter. The steps depend on
 * each other: the class is looked up, its super-class checked, the object created and only then
 * given its stored settings. Each call into the plug-in is made under a name, through CallPlugin
 * until the filter exists and through HostedFilter::In afterwards. A failing step fills problem
 * and returns an empty filter; one already made is deleted by its HostedFilter on the way out.
 */
#include "program/ConfiguredFilter.h"

#include <cstdio>

#include "standin/QuotedText.h"

HostedFilter CreateConfiguredFilter(const PluginCatalog& catalog,
                                    const FilterDescription& description, const std::string& name,
                                    std::string& problem) {
    const std::string className = "filter class " + QuotedText(description.className);
    const PluginClass found = catalog.FindClass(description.className);
    if (!found.descriptor) {
        problem = "unknown " + className;
        return {};
    }
    const std::string& module = found.module->path;
    const SuperClassId superClass = CallPlugin(module, "SuperClass of the " + className,
                                               [&] { return found.descriptor.SuperClass(); });
    if (superClass != IMAGE_FILTER_SUPER_CLASS) {
        // Room for "0x", eight hex digits and the terminator, 11 characters at most.
        char number[16];
        std::snprintf(number, sizeof number, "0x%X", static_cast<unsigned>(superClass));
        problem = className + " is not an image filter (super-class " + number + ")";
        return {};
    }
    // For an image-filter class the descriptor's objects are filters; the host owns them.
    HostedFilter filter(CallPlugin(module, "Create of the " + className,
                                   [&] { return found.descriptor.Create(FALSE); }),
                        module, name);
    if (!filter) {
        problem = className + ": the plug-in made no filter";
        return {};
    }
    // Without settings in the description the filter keeps the state it was created with.
    if (description.hasSettings) {
        const DWORD stored = filter.In("EvaluateConfigure", "",
                                       [](PluginFilter& f) { return f.EvaluateConfigure(); });
        // LoadConfigure gets a bare pointer and no length, so the sizes must agree before the
        // call; a shorter block would let the filter read past its end.
        if (description.settings.size() != stored) {
            problem = className + ": the stored settings are " +
                      std::to_string(description.settings.size()) + " bytes, the filter stores " +
                      std::to_string(stored);
            return {};
        }
        // The filter gets a block of its own, as a host hands over the block it stored.
        std::vector<unsigned char> block = description.settings;
        // An empty block is not loaded at all. Only TRUE counts as accepted, and the block is
        // freed on leaving this scope, so its pointer is good just for the call.
        if (!block.empty() && filter.In("LoadConfigure", "", [&](PluginFilter& f) {
                return f.LoadConfigure(block.data());
            }) != TRUE) {
            problem = className + ": the filter refused its stored settings";
            return {};
        }
    }
    return filter;
}
