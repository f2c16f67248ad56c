#pragma once

#include <string>

// The program keeps text in UTF-8 and speaks UTF-16 to Windows, so that names in any language
// survive the trip. Bytes that are not UTF-8 become U+FFFD.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const wchar_t* text, std::size_t length);
std::string Utf8FromWide(const std::wstring& text);
