#include "standin/WindowsError.h"

#include "standin/WideText.h"

namespace {

// The system's texts leave places such as %1 for what the call acted on.
std::wstring WithPlacesFilled(const std::wstring& text, const std::wstring& subject) {
    std::wstring filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] >= L'1' && text[i + 1] <= L'9') {
            filled += subject;
            while (i + 1 < text.size() && text[i + 1] >= L'0' && text[i + 1] <= L'9') {
                ++i;
            }
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace

std::string WindowsErrorText(DWORD code, const std::string& subject) {
    wchar_t* buffer = nullptr;
    // The places are filled here, not by FormatMessage, which would read an argument of the
    // type each place names.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring words = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    // The system's text ends its sentence and its line; the message it goes into goes on.
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L' ' || words.back() == L'.')) {
        words.pop_back();
    }
    const std::string number = "Windows error " + std::to_string(code);
    return words.empty()
               ? number
               : number + ": " + Utf8FromWide(WithPlacesFilled(words, WideFromUtf8(subject)));
}

std::string FileErrorText(DWORD code, const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return "a folder, not a file";
    }
    return WindowsErrorText(code, path);
}

std::string FolderErrorText(DWORD code, const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return "a file, not a folder";
    }
    return WindowsErrorText(code, path);
}
