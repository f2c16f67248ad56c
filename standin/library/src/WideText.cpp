/*
 * Converts between UTF-8 and the UTF-16 that Windows calls take. Each direction asks for the
 * needed length first, then converts into a string of that size.
 */
#include "standin/WideText.h"

#include <climits>
#include <windows.h>

std::wstring WideFromUtf8(const std::string& text) {
    // The Windows call treats a length of zero as an error and counts in int, so both extremes
    // give an empty string.
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // With an explicit length no terminator is counted: the two bytes of "é" need one unit.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), needed);
    return wide;
}

std::string Utf8FromWide(const wchar_t* text, std::size_t length) {
    if (length == 0 || length > INT_MAX) {
        return {};
    }
    const int count = static_cast<int>(length);
    const int needed = WideCharToMultiByte(CP_UTF8, 0, text, count, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, count, narrow.data(), needed, nullptr, nullptr);
    return narrow;
}

std::string Utf8FromWide(const std::wstring& text) {
    return Utf8FromWide(text.data(), text.size());
}
