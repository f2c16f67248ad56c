/*
 * Converts settings blocks between bytes and hex text; what HexFromBytes writes, BytesFromHex
 * reads back to the same bytes.
 */
#include "program/SettingsHex.h"

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

bool BytesFromHex(const std::string& text, std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> result;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) {
            return false;
        }
        // A blank inside a pair has no digit value and fails: "0a ff" gives 10 and 255, but "0 a"
        // is refused.
        const int high = DigitValue(text[i]);
        const int low = DigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        result.push_back(static_cast<unsigned char>(high * 16 + low));
        i += 2;
    }
    // Handed over at the end, so that a refused text leaves the caller's bytes as they were.
    bytes = std::move(result);
    return true;
}

std::string HexFromBytes(const std::vector<unsigned char>& bytes) {
    const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Skipped before the first byte, so five bytes give "00010203 04" with no blank at either
        // end.
        if (i > 0 && i % 4 == 0) {
            text += ' ';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}
