#include "filter/FilterIdentity.h"

#include "product/ProductIdentity.h"

namespace {
// The host's capability flags the filter declares: bits 1 and 2.
constexpr std::uint32_t FILTER_CAPABILITY = 0x2 | 0x4;
} // namespace

const FilterIdentityRecord FilterIdentity = {
    TARNEL_CLASS_NAME, TARNEL_AUTHOR_LINE,  TARNEL_RIGHTS_LINE,    MARKER_CLASS_ID_A,
    FILTER_CAPABILITY, TARNEL_ABOUT_DIALOG, TARNEL_CONTROL_DIALOG,
};
