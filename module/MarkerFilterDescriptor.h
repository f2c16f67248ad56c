#pragma once

#include "ClassDescriptor.h"

// Describes the one filter class to the host and makes its filters.
class MarkerFilterDescriptor : public ClassDescriptor {
public:
    int IsPublic() override;
    void* Create(BOOL loading) override;
    const char* ClassName() override;
    SuperClassId SuperClass() override;
    ClassId ClassID() override;
    const char* Category() override;
};

ClassDescriptor* GetMarkerFilterDescriptor();
