#include "module/ModuleInfo.h"

#include "filter/ProductIdentity.h"
#include "module/MarkerFilterDescriptor.h"

const ModuleInfoRecord ModuleInfo = {
    {{TARNEL_CLASS_NAME, GetMarkerFilterDescriptor}},
    TARNEL_LIBRARY_DESCRIPTION,
    HOST_INTERFACE_VERSION,
    1,
    &ModuleInfo.classes[0],
};
