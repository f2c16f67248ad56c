/*
 * Copies a window's outer rectangle off the screen into a 32-bit bitmap, repacks it as three bytes
 * a pixel, and offers that copy for colour lookups and for writing as a PNG. Since the pixels come
 * from the screen and not from the window, whatever covers the window is in the picture too.
 */
#include "Screenshot.h"

#include <stb/stb_image_write.h>

#include "tests/support/TestFiles.h"

Screenshot TakeScreenshot(HWND window) {
    Screenshot shot;
    RECT outer;
    if (!GetWindowRect(window, &outer)) {
        return shot;
    }
    shot.width = outer.right - outer.left;
    shot.height = outer.bottom - outer.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = shot.width;
    // A negative height makes the rows run from the top down, the order that At and the PNG writer
    // count in.
    format.bmiHeader.biHeight = -shot.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (picture != nullptr) {
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(memory, 0, 0, shot.width, shot.height, screen, outer.left, outer.top, SRCCOPY);
        // GDI may batch its drawing, so the copy has to be finished before the bits are read
        // directly.
        GdiFlush();
        const auto* bgrx = static_cast<const unsigned char*>(bits);
        shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
        for (std::size_t i = 0; i < shot.rgb.size() / 3; ++i) {
            // The bitmap stores blue, green, red and an unused byte. Rows of four-byte pixels need
            // no padding, so one index runs through the whole picture.
            shot.rgb[i * 3] = bgrx[i * 4 + 2];
            shot.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
            shot.rgb[i * 3 + 2] = bgrx[i * 4];
        }
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
        DeleteObject(picture);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

COLORREF Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        // No RGB() value equals CLR_INVALID, so a point outside the picture fails a comparison
        // with a colour.
        return CLR_INVALID;
    }
    // For a width of 200, the point (5, 2) starts at byte (2 * 200 + 5) * 3 = 1215.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
}

bool SaveScreenshot(const Screenshot& shot, const std::string& fileName) {
    // In the build tree, as Wine's drive for the root of the file system sees it. Each build's
    // run has a folder of its own: the two run at once and would write the same files together.
    const std::string folder =
        std::string("Z:") + TARNEL_SCREENSHOT_FOLDER + ModuleUnderTestSuffix();
    // Fails harmlessly when the folder exists already; a folder that could not be made shows up as
    // a failed write below.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "/" + fileName;
    return shot.width > 0 && shot.height > 0 &&
           stbi_write_png(path.c_str(), shot.width, shot.height, 3, shot.rgb.data(),
                          shot.width * 3) != 0;
}
