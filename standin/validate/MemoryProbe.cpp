/*
 * Reads text at an address that may be bad, testing each byte before touching it, and words the
 * outcome for a finding. DescribeText expects the state and text of the same ReadText call.
 */
#include "validate/MemoryProbe.h"

TextState ReadText(const char* address, std::size_t bound, std::string& text) {
    text.clear();
    if (address == nullptr) {
        return TextState::Null;
    }
    for (std::size_t i = 0; i < bound; ++i) {
        // Tested byte by byte because a valid text may end just before unreadable memory.
        if (!Readable(address + i, 1)) {
            return TextState::Unreadable;
        }
        if (address[i] == '\0') {
            return i == 0 ? TextState::Empty : TextState::Good;
        }
        text += address[i];
    }
    // The zero must lie within the bound: with 256, a text of 255 characters is Good and one of
    // 256 is Unterminated.
    return TextState::Unterminated;
}

std::string DescribeText(TextState state, const std::string& text, std::size_t bound) {
    switch (state) {
    case TextState::Null:
        return "null";
    case TextState::Unreadable:
        return "unreadable memory after " + std::to_string(text.size()) + " bytes";
    case TextState::Unterminated:
        return "not terminated within " + std::to_string(bound) + " bytes";
    case TextState::Empty:
        return "empty";
    case TextState::Good:
        break;
    }
    return "\"" + text + "\"";
}
