#pragma once

#include <string>

#include "ImageFilter.h"
#include "program/SceneDescription.h"
#include "standin/PluginCatalog.h"

// A filter of the described class, made by its descriptor as the host makes filters, holding
// the described stored settings. Null, with one line in problem, when the class is unknown or
// not an image filter, or when the filter cannot take the settings. The caller deletes it
// before the catalog unloads its module.
ImageFilter* CreateConfiguredFilter(const PluginCatalog& catalog,
                                    const FilterDescription& description, std::string& problem);
