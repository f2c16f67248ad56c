/*
 * Loads a PNG file into a PngPicture through stb_image, whose buffer is copied and then freed.
 */
#include "tests/support/PngPicture.h"

#include <stb/stb_image.h>

PngPicture ReadPng(const std::string& path) {
    PngPicture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels == nullptr) {
        // Keeps the size in step with the empty rgb.
        picture.width = 0;
        picture.height = 0;
        return picture;
    }
    picture.rgb.assign(pixels,
                       pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}
