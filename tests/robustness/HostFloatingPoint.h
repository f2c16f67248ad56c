#pragma once

#include <float.h>

// The x87 control a host may have set on the thread that calls its plug-ins: the rounding of
// every conversion and sum, and the precision that sums and products are rounded to. The C run
// time of this program starts with 64-bit precision; a host built with Microsoft's compiler
// starts with 53.
struct FloatingPointMode {
    unsigned rounding = _RC_NEAR;
    unsigned precision = _PC_64;
};

inline const char* RoundingName(unsigned rounding) {
    switch (rounding) {
    case _RC_NEAR:
        return "to nearest";
    case _RC_DOWN:
        return "down";
    case _RC_UP:
        return "up";
    case _RC_CHOP:
        return "toward zero";
    }
    return "?";
}

inline const char* PrecisionName(unsigned precision) {
    switch (precision) {
    case _PC_24:
        return "24-bit";
    case _PC_53:
        return "53-bit";
    case _PC_64:
        return "64-bit";
    }
    return "?";
}

// The mode holds while this lives; the one before comes back after.
class ScopedFloatingPointMode {
public:
    explicit ScopedFloatingPointMode(FloatingPointMode mode)
        : before(_controlfp(0, 0) & (_MCW_RC | _MCW_PC)) {
        _controlfp(mode.rounding | mode.precision, _MCW_RC | _MCW_PC);
    }
    ~ScopedFloatingPointMode() { _controlfp(before, _MCW_RC | _MCW_PC); }
    ScopedFloatingPointMode(const ScopedFloatingPointMode&) = delete;
    ScopedFloatingPointMode& operator=(const ScopedFloatingPointMode&) = delete;

private:
    const unsigned before;
};
