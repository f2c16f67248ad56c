#pragma once

#include <windows.h>

#include "HostApi.h"
#include "Scene.h"

// The host's select-by-name dialog over the given nodes, run modally with owner as its
// owner. It lists the nodes the callback's filter lets through (when it asks for the filter),
// in the given order, and on the confirming button hands the chosen ones to the callback's
// selection procedure (when it asks for it). Nonzero after the confirming button, 0 after
// Cancel or when the dialog could not be shown.
CORE_API BOOL RunSelectByNameDialog(HWND owner, INode* const* nodes, int count,
                                    SelectByNameCallback* callback);
