#pragma once

#include "ImageFilter.h"

// Answers the identity questions from the shared identity record; everything else but the
// about box and the render stays the host's.
class MarkerFilterBase : public ImageFilter {
public:
    ~MarkerFilterBase() override = default;

    const char* Description() override;
    const char* AuthorName() override;
    const char* LegalNotice() override;
    DWORD Version() override;
    DWORD Capability() override;
};
