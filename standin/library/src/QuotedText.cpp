/*
 * Makes text fit for a quoted string on one line, in the manner of JSON. EscapedText walks the
 * UTF-8 bytes, takes a short escape where there is one and a long one for other control characters
 * and line separators, and copies the rest; QuotedText adds the quotes.
 */
#include "standin/QuotedText.h"

#include <cstdio>

namespace {

// The escapes JSON writes in short; other control characters take the long form.
const char* ShortEscape(unsigned char c) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

std::string LongEscape(unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    return escape;
}

} // namespace

std::string EscapedText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = [&](std::size_t at) {
            // Reads past the end give 0, so a sequence cut off at the end matches no case below
            // and is copied as it is.
            return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        };
        const unsigned c = byte(i);
        if (const char* escape = ShortEscape(static_cast<unsigned char>(c))) {
            escaped += escape;
        } else if (c < 0x20 || c == 0x7F) {
            escaped += LongEscape(c);
        } else if (c == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
            // U+0080 to U+009F, in UTF-8.
            escaped += LongEscape(byte(i + 1));
            i += 1;
        } else if (c == 0xE2 && byte(i + 1) == 0x80 &&
                   (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
            // U+2028 and U+2029, at which some viewers break a line.
            escaped += LongEscape(0x2000u + byte(i + 2) - 0x80u);
            // E2 80 A8 gives 0x2000 + 0xA8 - 0x80 = 0x2028; two of its three bytes are skipped
            // here.
            i += 2;
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

std::string QuotedText(const std::string& text) {
    return "\"" + EscapedText(text) + "\"";
}
