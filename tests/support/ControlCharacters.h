#pragma once

#include <string>

// Where a byte sits that no one-line message may hold: C0, DEL, C1 (in UTF-8) or a line or
// paragraph separator; npos where there is none. The native fuzz targets use it too.
inline std::size_t ControlCharacterAt(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next =
            i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool separator =
            text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F) || separator) {
            return i;
        }
    }
    return std::string::npos;
}
