#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "standin/StorageImplementation.h"

// A frame that records how a filter touches it: its pixels lie between guard pixels, and a
// shadow copy follows every PutPixels, so that after a render any write that did not come
// through PutPixels, inside the frame or around it, shows.
class GuardedFrame final : public StorageImplementation {
public:
    // False from Ready when the frame could not be allocated.
    GuardedFrame(int width, int height, RenderInfo* info);
    ~GuardedFrame() override;

    bool Ready() const { return region != nullptr; }

    int Width() override { return width; }
    int Height() override { return height; }
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    RenderInfo* GetRenderInfo() override { return info; }

    // Empty when the filter touched only what PutPixels let it; else what was seen.
    std::string Damage() const;
    // Before the frame and after it.
    std::size_t GuardPixelsChanged() const;
    long long PutCalls() const { return putCalls; }
    long long PixelsWritten() const { return written; }
    // What the filter handed over that a host could not read, if anything.
    const std::string& BadCall() const { return badCall; }

    static constexpr std::size_t GUARD_PIXELS = 1024;
    // Every pixel of the frame before a render.
    static constexpr BMM_Color_64 BACKGROUND = {0x1111, 0x2222, 0x3333, 0xFFFF};

    // The guard pixels before the frame, its pixels, then the guard pixels after it.
    const BMM_Color_64* Region() const { return region; }
    // Whether the pixel at that place of the region is a guard pixel as it was filled.
    bool GuardIntact(std::size_t at) const;

private:
    bool Inside(int x, int y, int count) const;
    BMM_Color_64* Pixels() const { return region + GUARD_PIXELS; }

    int width;
    int height;
    RenderInfo* info;
    std::size_t pixelCount;
    BMM_Color_64* region = nullptr;
    std::vector<BMM_Color_64> shadow;
    long long putCalls = 0;
    long long written = 0;
    std::string badCall;
};

bool SameColor(const BMM_Color_64& a, const BMM_Color_64& b);
