#pragma once

#include <cstddef>
#include <vector>

// A settings block larger than this is no sane answer of EvaluateConfigure.
constexpr std::size_t LARGEST_BLOCK = 1u << 20;

// A settings block for the module to write, between guard bytes that it must leave alone.
class GuardedBlock {
public:
    GuardedBlock(std::size_t length, unsigned char fill);

    void* Data() { return bytes.data() + GUARD; }
    std::vector<unsigned char> Contents() const;
    // The guard bytes that changed, before and after the block.
    std::size_t ChangedBefore() const;
    std::size_t ChangedAfter() const;

    static constexpr std::size_t GUARD = 256;
    static constexpr unsigned char GUARD_BYTE = 0xC7;

private:
    std::size_t length;
    std::vector<unsigned char> bytes;
};

// A block for the module to read, ending where memory stops being readable, so that reading
// past its end faults at once.
class PageEndBlock {
public:
    explicit PageEndBlock(const std::vector<unsigned char>& contents);
    ~PageEndBlock();
    PageEndBlock(const PageEndBlock&) = delete;
    PageEndBlock& operator=(const PageEndBlock&) = delete;

    void* Data() { return data; }
    bool Unchanged(const std::vector<unsigned char>& contents) const;

private:
    void* region = nullptr;
    unsigned char* data = nullptr;
};
