#include "hostlibs/Storage64.h"

#include <cstdint>
#include <new>

Storage64::Storage64(int width, int height, RenderInfo* info) : renderInfo(info) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // Checked before the allocation: on a 32-bit host the byte count can wrap.
    const std::uint64_t count =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // With a 32-bit size_t the limit is 536870911 pixels: 32768 x 16384 is one more, and its byte
    // count would wrap to 0.
    if (count > SIZE_MAX / sizeof(BMM_Color_64)) {
        return;
    }
    pixels = new (std::nothrow) BMM_Color_64[static_cast<size_t>(count)]();
    if (pixels != nullptr) {
        this->width = width;
        this->height = height;
    }
}

Storage64::~Storage64() {
    delete[] pixels;
}

int Storage64::Width() {
    return width;
}

int Storage64::Height() {
    return height;
}

bool Storage64::Inside(int x, int y, int count) const {
    // count <= width - x cannot overflow once x lies in [0, width).
    return x >= 0 && y >= 0 && count >= 1 && x < width && y < height && count <= width - x;
}

int Storage64::PutPixels(int x, int y, int count, BMM_Color_64* source) {
    if (source == nullptr && count > 0) {
        nullPixelsRefused = true;
    }
    if (source == nullptr || !Inside(x, y, count)) {
        return 0;
    }
    BMM_Color_64* row = pixels + static_cast<size_t>(y) * width + x;
    for (int i = 0; i < count; ++i) {
        row[i] = source[i];
    }
    return 1;
}

int Storage64::GetPixels(int x, int y, int count, BMM_Color_64* target) {
    if (target == nullptr || !Inside(x, y, count)) {
        return 0;
    }
    const BMM_Color_64* row = pixels + static_cast<size_t>(y) * width + x;
    for (int i = 0; i < count; ++i) {
        target[i] = row[i];
    }
    return 1;
}

RenderInfo* Storage64::GetRenderInfo() {
    return renderInfo;
}

void Storage64::SetRenderInfo(RenderInfo* info) {
    renderInfo = info;
}

void Storage64::Fill(BMM_Color_64 pixel) {
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        pixels[i] = pixel;
    }
}

BMM_Color_64* Storage64::Pixels() {
    return pixels;
}

bool Storage64::TakeNullPixelsRefused() {
    const bool refused = nullPixelsRefused;
    nullPixelsRefused = false;
    return refused;
}
