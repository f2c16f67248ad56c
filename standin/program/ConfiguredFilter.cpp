#include "program/ConfiguredFilter.h"

#include <cstdio>
#include <memory>

#include "standin/QuotedText.h"

std::unique_ptr<PluginFilter> CreateConfiguredFilter(const PluginCatalog& catalog,
                                                     const FilterDescription& description,
                                                     std::string& problem) {
    const std::string name = "filter class " + QuotedText(description.className);
    const PluginClass found = catalog.FindClass(description.className);
    if (!found.descriptor) {
        problem = "unknown " + name;
        return nullptr;
    }
    const SuperClassId superClass = found.descriptor.SuperClass();
    if (superClass != IMAGE_FILTER_SUPER_CLASS) {
        char number[16];
        std::snprintf(number, sizeof number, "0x%X", static_cast<unsigned>(superClass));
        problem = name + " is not an image filter (super-class " + number + ")";
        return nullptr;
    }
    // For an image-filter class the descriptor's objects are filters; the host owns them.
    std::unique_ptr<PluginFilter> filter = found.descriptor.Create(FALSE);
    if (!filter) {
        problem = name + ": the plug-in made no filter";
        return nullptr;
    }
    if (description.hasSettings) {
        const DWORD stored = filter->EvaluateConfigure();
        if (description.settings.size() != stored) {
            problem = name + ": the stored settings are " +
                      std::to_string(description.settings.size()) + " bytes, the filter stores " +
                      std::to_string(stored);
            return nullptr;
        }
        // The filter gets a block of its own, as a host hands over the block it stored.
        std::vector<unsigned char> block = description.settings;
        if (!block.empty() && filter->LoadConfigure(block.data()) != TRUE) {
            problem = name + ": the filter refused its stored settings";
            return nullptr;
        }
    }
    return filter;
}
