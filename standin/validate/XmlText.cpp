/*
 * Escapes text for XML one UTF-8 character at a time. Sequence decodes and validates the bytes at
 * a position, XmlAllows judges the code point, and XmlText then copies, escapes or replaces it
 * according to where the text will stand.
 */
#include "validate/XmlText.h"

namespace {

const char REPLACEMENT[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at text[at], and its code point; 0 when the
// bytes there are no such sequence (a stray continuation, an overlong form, a surrogate, a
// code point past U+10FFFF, or a sequence cut short).
std::size_t Sequence(const std::string& text, std::size_t at, unsigned& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    // This has to come before the loop, which reads up to length - 1 bytes past the lead.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    // The mask keeps the lead byte's payload bits: 0x7F >> length is 0x1F for two bytes, 0x0F for
    // three and 0x07 for four.
    point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        point = point << 6 | (byte(at + i) & 0x3F);
    }
    // Indexed by length. E0 80 80 passes the loop with point 0, which is below 0x800, so it is
    // refused as overlong.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) {
        return 0;
    }
    return length;
}

bool XmlAllows(unsigned point) {
    if (point < 0x20) {
        return point == '\t' || point == '\n' || point == '\r';
    }
    return point != 0xFFFE && point != 0xFFFF;
}

} // namespace

std::string XmlText(const std::string& text, XmlPlace place) {
    const bool attribute = place == XmlPlace::Attribute;
    std::string safe;
    for (std::size_t at = 0; at < text.size();) {
        unsigned point = 0;
        const std::size_t length = Sequence(text, at, point);
        if (length == 0 || !XmlAllows(point)) {
            safe += REPLACEMENT;
            // After malformed bytes only one is skipped, so decoding resumes at the next: E2 82 41
            // gives two replacements and then A.
            at += length == 0 ? 1 : length;
            continue;
        }
        switch (point) {
        case '&':
            safe += "&amp;";
            break;
        case '<':
            safe += "&lt;";
            break;
        case '>':
            safe += "&gt;";
            break;
        case '"':
            safe += "&quot;";
            break;
        case '\'':
            safe += "&apos;";
            break;
        case '\n':
            safe += attribute ? "&#10;" : "\n";
            break;
        case '\r':
            safe += "&#13;";
            break;
        case '\t':
            safe += attribute ? "&#9;" : "\t";
            break;
        default:
            safe.append(text, at, length);
            break;
        }
        at += length;
    }
    return safe;
}
