#pragma once

#include <cstdint>
#include <cstring>

// splitmix64: the same numbers for a seed on every machine and every build, unlike the
// standard library's distributions.
class TestRandom {
public:
    explicit TestRandom(std::uint64_t seed) : state(seed ^ 0x5DEECE66DULL) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint32_t Word() { return static_cast<std::uint32_t>(Next() >> 32); }

    // Uniform in 0 .. bound - 1; bound is small, so the bias is far below what matters here.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

    // Uniform in low .. high, both included.
    int Between(int low, int high) {
        const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
        return static_cast<int>(std::int64_t{low} + static_cast<std::int64_t>(Next() % span));
    }

    bool Chance(int percent) { return Below(100) < percent; }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

    float AnyFloat() {
        const std::uint32_t bits = Word();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

private:
    std::uint64_t state;
};
