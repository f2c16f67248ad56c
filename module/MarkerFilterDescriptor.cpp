#include "module/MarkerFilterDescriptor.h"

#include <new>

#include "filter/FilterIdentity.h"
#include "filter/MarkerFilter.h"
#include "product/ProductIdentity.h"

namespace {
// Lives until the module is unloaded: no destructor to run, no at-exit routine.
MarkerFilterDescriptor markerFilterDescriptor;

const char category[] = TARNEL_CATEGORY;
} // namespace

ClassDescriptor* GetMarkerFilterDescriptor() {
    return &markerFilterDescriptor;
}

int MarkerFilterDescriptor::IsPublic() {
    return 1;
}

// Every filter starts from the defaults, whatever the host passes. An allocation failure
// returns null to the host instead of throwing into it.
void* MarkerFilterDescriptor::Create(BOOL) {
    return new (std::nothrow) MarkerFilter;
}

const char* MarkerFilterDescriptor::ClassName() {
    return FilterIdentity.description;
}

SuperClassId MarkerFilterDescriptor::SuperClass() {
    return IMAGE_FILTER_SUPER_CLASS;
}

ClassId MarkerFilterDescriptor::ClassID() {
    return ClassId(MARKER_CLASS_ID_A, MARKER_CLASS_ID_B);
}

const char* MarkerFilterDescriptor::Category() {
    return category;
}
