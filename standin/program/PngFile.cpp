#include "program/PngFile.h"

#include <stb/stb_image_write.h>

#include "program/OutputFiles.h"

namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* first = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), first, first + size);
}

} // namespace

bool WritePng(const std::string& path, const Image8& image, std::string& problem) {
    std::vector<unsigned char> bytes;
    if (image.width < 1 || image.height < 1 ||
        !stbi_write_png_to_func(Append, &bytes, image.width, image.height, 3, image.rgb.data(),
                                image.width * 3)) {
        problem = path + ": cannot encode the picture";
        return false;
    }
    return WriteFileAtomically(path, bytes, problem);
}
