// Every one of the 2^32 float bit patterns through the marker's three exact conversions (the
// projection's whole pixel, the pixel's 16-bit channel and the colour swatch's 8-bit byte),
// each compared with its reference worked out in long double. Threads share the range in
// blocks; the first differences are printed with their floats, and the exit code is 1.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "dialogs/ColorToRGB.h"
#include "filter/MarkerDrawing.h"
#include "filter/WholePixel.h"
#include "rules/ExactReferences.h"

namespace {

// One more than 32 bits can hold, hence the 64-bit type here and in the loops.
constexpr std::uint64_t PATTERNS = std::uint64_t{1} << 32;
// 4194304 patterns, so 1024 blocks cover the range and a worker touches the shared counter only
// once a block.
constexpr std::uint64_t BLOCK = std::uint64_t{1} << 22;
constexpr int SHOWN = 20;

std::mutex reportLock;
std::atomic<std::uint64_t> differences{0};

// Called from several workers at once. The atomic counter takes in every difference, and its old
// value admits the first 20 to print; the lock covers only the printing, so lines may appear out
// of order.
void Report(const char* conversion, std::uint32_t bits, float value, long long seen,
            long long expected) {
    if (differences.fetch_add(1) >= SHOWN) {
        return;
    }
    std::lock_guard<std::mutex> hold(reportLock);
    std::printf("exhaustive: %s of %a (0x%08x): seen %lld, expected %lld\n", conversion,
                static_cast<double>(value), bits, seen, expected);
}

// A pixel left alone shows as this where the conversion gives none.
constexpr int UNTOUCHED = INT32_MIN + 12345;

// The pattern is copied into the float, not converted, so infinities and NaNs are tested too. Each
// conversion reports on its own: one pattern can add up to three differences.
void CheckOne(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);

    int pixel = UNTOUCHED;
    const bool placed = ToWholePixel(value, pixel);
    int expectedPixel = UNTOUCHED;
    const bool expectedPlaced = ReferenceWholePixel(value, expectedPixel);
    // Both pixels start from the same marker value, so a conversion that returns false but still
    // writes its pixel is caught as well.
    if (placed != expectedPlaced || pixel != expectedPixel) {
        Report("the whole pixel (none shown as -2147471303)", bits, value, pixel, expectedPixel);
    }

    BMM_Color_64 channels;
    // The same value in all three channels lets one reference check each of them.
    ColorToPixel64(Color(value, value, value), channels);
    const std::uint16_t channel = ReferencePixelChannel(value);
    if (channels.r != channel || channels.g != channel || channels.b != channel ||
        channels.a != 0xFFFF) {
        // Picks the first channel that differs; when only alpha does, the value shown equals the
        // expected one.
        const long long seen = channels.r != channel   ? channels.r
                               : channels.g != channel ? channels.g
                                                       : channels.b;
        Report("the 16-bit channel (or alpha)", bits, value, seen, channel);
    }

    const COLORREF packed = ColorToRGB(Color(value, value, value));
    const std::uint8_t byte = ReferenceSwatchByte(value);
    // The byte repeated at bits 0, 8 and 16: 1.0 gives 255 and so 0x00FFFFFF.
    const COLORREF expectedPacked = byte | byte << 8 | static_cast<COLORREF>(byte) << 16;
    if (packed != expectedPacked) {
        Report("the swatch's packed word", bits, value, packed, expectedPacked);
    }
}

} // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the count is unknown; with no worker nothing would be
    // checked and the run would pass.
    const unsigned threads =
        std::thread::hardware_concurrency() > 0 ? std::thread::hardware_concurrency() : 1;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&next] {
            // Each fetch_add claims a block no other worker gets. A worker stops when its claim
            // lands at or past 2^32; a 32-bit counter would wrap to 0 and start over.
            for (std::uint64_t first = next.fetch_add(BLOCK); first < PATTERNS;
                 first = next.fetch_add(BLOCK)) {
                for (std::uint64_t bits = first; bits < first + BLOCK; ++bits) {
                    CheckOne(static_cast<std::uint32_t>(bits));
                }
            }
        });
    }
    // The workers use next by reference, and the total is final only once all have ended.
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::uint64_t found = differences.load();
    std::printf("exhaustive: %llu floats through the whole pixel, the 16-bit channel and the "
                "swatch's byte on %u threads: %llu differences (%.1f s)\n",
                static_cast<unsigned long long>(PATTERNS), threads,
                static_cast<unsigned long long>(found), seconds);
    return found == 0 ? 0 : 1;
}
