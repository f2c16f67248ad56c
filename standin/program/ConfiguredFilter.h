#pragma once

#include <string>

#include "program/HostedFilter.h"
#include "program/SceneDescription.h"
#include "standin/PluginCatalog.h"

// A filter of the described class, made by its descriptor as the host makes filters, holding
// the described stored settings, and named by the host as name ("filters[0] (Tarnel)"). Empty,
// with one line in problem, when the class is unknown or not an image filter, or when the
// filter cannot take the settings.
HostedFilter CreateConfiguredFilter(const PluginCatalog& catalog,
                                    const FilterDescription& description, const std::string& name,
                                    std::string& problem);
