#pragma once

#include <memory>
#include <string>

#include "program/SceneDescription.h"
#include "standin/PluginCatalog.h"

// A filter of the described class, made by its descriptor as the host makes filters, holding
// the described stored settings. Null, with one line in problem, when the class is unknown or
// not an image filter, or when the filter cannot take the settings. It must go before the
// catalog unloads its module.
std::unique_ptr<PluginFilter> CreateConfiguredFilter(const PluginCatalog& catalog,
                                                     const FilterDescription& description,
                                                     std::string& problem);
