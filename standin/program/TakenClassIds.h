#pragma once

#include "standin/PluginCatalog.h"

// Names on the error output, one line each, the modules that the catalog refused because a
// module loaded before them offers a class identifier of theirs: wherever the host loads
// plug-ins, since the one kept may not be the one the user meant.
void SayTakenClassIds(const char* command, const PluginCatalog& catalog);
