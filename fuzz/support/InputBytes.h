#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A fuzz input read front to back as little-endian fields. Past its end every field reads as
// zeros, so that a short input is a whole case too.
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    void TakeInto(void* field, std::size_t length) {
        std::memset(field, 0, length);
        const std::size_t available = at < size ? size - at : 0;
        std::memcpy(field, data + at, length < available ? length : available);
        at += length;
    }

    template <class T> T Take() {
        T value;
        TakeInto(&value, sizeof value);
        return value;
    }

    // The bytes up to the next zero byte or the end, the zero consumed.
    std::string TakeText() {
        std::string text;
        while (at < size && data[at] != 0) {
            text.push_back(static_cast<char>(data[at]));
            ++at;
        }
        ++at;
        return text;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};
