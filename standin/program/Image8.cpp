#include "program/Image8.h"

namespace {

unsigned char ToEightBits(WORD channel) {
    return static_cast<unsigned char>((channel * 255u + 32767u) / 65535u);
}

} // namespace

Image8 ToImage8(HostFrame& frame) {
    Image8 image;
    image.width = frame.Width();
    image.height = frame.Height();
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    image.rgb.resize(count * 3);
    const BMM_Color_64* pixels = frame.Pixels();
    for (std::size_t i = 0; i < count; ++i) {
        image.rgb[i * 3] = ToEightBits(pixels[i].r);
        image.rgb[i * 3 + 1] = ToEightBits(pixels[i].g);
        image.rgb[i * 3 + 2] = ToEightBits(pixels[i].b);
    }
    return image;
}
