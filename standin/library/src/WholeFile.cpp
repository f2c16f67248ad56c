/*
 * Reads a file into memory up to a given size and reports the outcome as a result with, where
 * Windows gave one, an error text. The result starts as Read once the file is open, and whichever
 * step fails changes it, which also keeps the read loop from running on.
 */
#include "standin/WholeFile.h"

#include <new>
#include <windows.h>

#include "standin/WideText.h"
#include "standin/WindowsError.h"

WholeFile ReadWholeFile(const std::string& path, long long mostBytes) {
    WholeFile whole;
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        whole.error = FileErrorText(GetLastError(), path);
        return whole;
    }
    whole.result = WholeFile::Result::Read;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        whole.result = WholeFile::Result::NotRead;
        whole.error = WindowsErrorText(GetLastError(), path);
    } else if ((whole.size = size.QuadPart) > mostBytes) {
        // The test above has already stored the size, so the caller learns it for a file that is
        // too large as well. A file of exactly mostBytes is still read.
        whole.result = WholeFile::Result::TooLarge;
    } else {
        try {
            whole.bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
        } catch (const std::bad_alloc&) {
            whole.result = WholeFile::Result::OutOfMemory;
        }
    }
    std::size_t done = 0;
    while (whole.result == WholeFile::Result::Read && done < whole.bytes.size()) {
        DWORD got = 0;
        const std::size_t left = whole.bytes.size() - done;
        const DWORD chunk = left > (1u << 24) ? (1u << 24) : static_cast<DWORD>(left);
        // No bytes before the expected end means that the file became shorter meanwhile; without
        // this test the loop would not end.
        if (!ReadFile(file, &whole.bytes[done], chunk, &got, nullptr) || got == 0) {
            whole.result = WholeFile::Result::NotRead;
            whole.error = WindowsErrorText(GetLastError(), path);
        }
        done += got;
    }
    CloseHandle(file);
    if (whole.result != WholeFile::Result::Read) {
        // What was read before a failure is dropped, so bytes holds either the whole file or
        // nothing.
        whole.bytes.clear();
    }
    return whole;
}
