#pragma once

#include <cstdint>

// splitmix64: small, fast, and the same sequence on every machine for a seed.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state(seed) {}

    // One case of a run has a stream of its own, so that it replays alone.
    static SeededRandom ForCase(std::uint64_t seed, std::uint64_t index) {
        SeededRandom mixer(seed ^ (index * 0xD1B54A32D192ED03ull));
        return SeededRandom(mixer.Next());
    }

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t Word() { return static_cast<std::uint32_t>(Next() >> 32); }
    // 0 to bound - 1; bound must be positive.
    std::uint32_t Below(std::uint32_t bound) { return Word() % bound; }
    // A float with random bits, NaNs and infinities included.
    float AnyFloat() {
        const std::uint32_t bits = Word();
        float value;
        __builtin_memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    std::uint64_t state;
};
