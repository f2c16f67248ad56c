#include "standin/WindowsError.h"

#include "standin/WideText.h"

std::string WindowsErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string words = length > 0 ? Utf8FromWide(buffer, length) : std::string();
    LocalFree(buffer);
    // The system's text ends its sentence and its line; the message it goes into goes on.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                              words.back() == '.')) {
        words.pop_back();
    }
    const std::string number = "Windows error " + std::to_string(code);
    return words.empty() ? number : number + ": " + words;
}
