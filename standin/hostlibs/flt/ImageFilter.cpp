#include "ImageFilter.h"

#include <climits>
#include <cmath>

#include "hostlibs/HostSession.h"

namespace {

// Nearest integer, halves away from zero, held inside the int range; NaN gives fallback.
int RoundToInt(double value, int fallback) {
    // Tested first because NaN fails both range comparisons and would reach the cast.
    if (std::isnan(value)) {
        return fallback;
    }
    if (value <= INT_MIN) {
        return INT_MIN;
    }
    if (value >= INT_MAX) {
        return INT_MAX;
    }
    // 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(value < 0.0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

} // namespace

ImageFilter::ImageFilter() = default;

ImageFilter::~ImageFilter() = default;

BOOL ImageFilter::ShowControl(HWND) {
    return FALSE;
}

void ImageFilter::SetSource(Bitmap* map) {
    sourceMap = map;
}

void ImageFilter::SetForeground(Bitmap* map) {
    foregroundMap = map;
}

void ImageFilter::SetMask(Bitmap* map) {
    maskMap = map;
}

void ImageFilter::SetFilterInfo(ImageFilterInfo* info) {
    filterInfo = info;
}

Interface* ImageFilter::Max() {
    Interface* const own = RegisteredThreadHostInterface();
    return own != nullptr ? own : RegisteredHostInterface();
}

// amount 0 gives a, 1 gives b.
int ImageFilter::Lerp(int a, int b, float amount) {
    // Widening to double before subtracting avoids int overflow. From 10 to 20 by 0.25 is 12.5,
    // rounded to 13.
    return RoundToInt(a + (static_cast<double>(b) - a) * amount, a);
}

// amount in steps of 1/255: 0 gives a, 255 gives b.
int ImageFilter::Lerp(int a, int b, int amount) {
    // From 0 to 100 by 128 is 50.2, rounded to 50.
    return RoundToInt(a + (static_cast<double>(b) - a) * amount / 255.0, a);
}

DWORD ImageFilter::EvaluateConfigure() {
    return 0;
}

BOOL ImageFilter::LoadConfigure(void*) {
    return FALSE;
}

BOOL ImageFilter::SaveConfigure(void*) {
    return FALSE;
}

BOOL ImageFilter::CreatePreview(HWND, Bitmap**, int, int, int, float, Bitmap**, DWORD) {
    return FALSE;
}

DWORD ImageFilter::ChannelsRequired() {
    return 0;
}
