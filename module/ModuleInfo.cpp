/*
 * Fills the constant record the exports read; its count must match the class array, because
 * LibClassDesc checks indexes against it.
 */
#include "module/ModuleInfo.h"

#include "PluginExports.h"
#include "product/ProductIdentity.h"
#include "module/MarkerFilterDescriptor.h"

const ModuleInfoRecord ModuleInfo = {
    {{TARNEL_CLASS_NAME, GetMarkerFilterDescriptor}},
    TARNEL_LIBRARY_DESCRIPTION,
    PLUGIN_INTERFACE_VERSION,
    1,
    &ModuleInfo.classes[0],
};
