/*
 * Writes UTF-8 text to the standard output or error channel. Say formats and passes the result to
 * SayText, which writes through WriteAll and remembers the first failure on the output channel for
 * OutputFailure. SayWithoutAllocating stands apart: it uses only the stack and records no failure.
 */
#include "standin/ProgramOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "standin/WideText.h"

namespace {

DWORD outputFailure = 0;

bool WriteAll(HANDLE handle, const std::string& text) {
    DWORD mode = 0;
    // Succeeds only for a console, which takes UTF-16; a file or pipe gets the UTF-8 bytes
    // unchanged.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t left = text.size() - done;
        const DWORD chunk = left > (1u << 20) ? (1u << 20) : static_cast<DWORD>(left);
        DWORD written = 0;
        // A write that succeeds with no bytes would repeat for ever, so it counts as a failure. A
        // shorter write is fine, as done moves on by what was really written.
        if (!WriteFile(handle, text.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

void SayText(Channel channel, const std::string& text) {
    const HANDLE handle =
        GetStdHandle(channel == Channel::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (text.empty()) {
        return;
    }
    const bool written =
        handle != nullptr && handle != INVALID_HANDLE_VALUE && WriteAll(handle, text);
    if (!written && channel == Channel::Out && outputFailure == 0) {
        const DWORD error = GetLastError();
        // Zero means that nothing has failed, so a failure that left no error code is stored as an
        // invalid handle.
        outputFailure = error != 0 ? error : ERROR_INVALID_HANDLE;
    }
}

void SayWithoutAllocating(Channel channel, const char* text) {
    const HANDLE handle =
        GetStdHandle(channel == Channel::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    const int length = static_cast<int>(std::strlen(text));
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A UTF-8 byte makes at most one UTF-16 unit.
        wchar_t wide[4096];
        // On a console the text is cut after 4096 bytes, the most that surely fits the buffer.
        const int count =
            MultiByteToWideChar(CP_UTF8, 0, text, length < 4096 ? length : 4096, wide, 4096);
        WriteConsoleW(handle, wide, static_cast<DWORD>(count), &written, nullptr);
    } else {
        WriteFile(handle, text, static_cast<DWORD>(length), &written, nullptr);
    }
}

void Say(Channel channel, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The first vsnprintf, which only measures, uses up its argument list; the second needs a
    // copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    // One more than the length, for the terminator: "abc" takes 4, and the last is left off again
    // below. A formatting error gives an empty text.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    SayText(channel, std::string(text.data(), text.size() - 1));
}

DWORD OutputFailure() {
    return outputFailure;
}
