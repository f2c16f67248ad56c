/*
 * Lays typed values over a raw buffer at fixed offsets: a tag word at 0, a name from 4 to 263, a
 * signed size at 264 and three floats from 268 to 279. The accessors copy through memcpy in the
 * machine's own byte order, and callers must keep their indexes inside the buffer.
 */
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// A stored settings block as the host keeps it: 280 opaque bytes.
struct SettingsBlock {
    // The first word of every block the filter takes.
    static constexpr std::uint32_t TAG = 0x1D995372u;

    std::array<unsigned char, 280> bytes{};

    static SettingsBlock Tagged() {
        SettingsBlock block;
        block.SetWord(0, TAG);
        return block;
    }

    void SetWord(int at, std::uint32_t word) { std::memcpy(&bytes[at], &word, 4); }
    std::uint32_t Word(int at) const {
        std::uint32_t word;
        std::memcpy(&word, &bytes[at], 4);
        return word;
    }
    void SetSize(std::int32_t size) { std::memcpy(&bytes[264], &size, 4); }
    std::int32_t Size() const {
        std::int32_t size;
        std::memcpy(&size, &bytes[264], 4);
        return size;
    }
    void SetColor(float r, float g, float b) {
        const float rgb[3] = {r, g, b};
        std::memcpy(&bytes[268], rgb, 12);
    }
    // Takes i from 0 to 2: Component(2) reads bytes 276 to 279, the last of the block.
    float Component(int i) const {
        float value;
        std::memcpy(&value, &bytes[268 + 4 * i], 4);
        return value;
    }
    // Zeroes the field first, so a shorter name leaves no tail of a longer one. A name of 260
    // bytes or more fills it without a terminator, which is why Name() bounds its search.
    void SetName(const std::string& name) {
        std::memset(&bytes[4], 0, 260);
        std::memcpy(&bytes[4], name.data(), name.size() < 260 ? name.size() : 260);
    }
    std::string Name() const {
        const char* text = reinterpret_cast<const char*>(&bytes[4]);
        return std::string(text, strnlen(text, 260));
    }
    unsigned char* data() { return bytes.data(); }
};
