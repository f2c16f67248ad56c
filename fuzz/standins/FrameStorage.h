#pragma once

#include <vector>

#include "Bitmap.h"
#include "RenderInfo.h"

// One call of PutPixels as the frame saw it.
struct PixelCall {
    int x;
    int y;
    int pixels;
    BMM_Color_64 pixel;
};

// The pixels of a frame of width x height as the host keeps them, up to 65,535 on each side.
// A write inside is taken with 1; any other is refused with the frame's refusal, which may be
// any value but 1 (the host promises only that 1 means written). Every call is kept, not the
// pixels themselves.
class FrameStorage final : public BitmapStorage {
public:
    FrameStorage(int width, int height, int refusal, RenderInfo* info)
        : width(width), height(height), refusal(refusal), info(info) {}

    int Width() override { return width; }
    int Height() override { return height; }
    int PutPixels(int x, int y, int pixels, BMM_Color_64* ptr) override;
    int GetPixels(int x, int y, int pixels, BMM_Color_64* ptr) override;
    RenderInfo* GetRenderInfo() override;

    std::vector<PixelCall> calls;
    int renderInfoAsked = 0;

private:
    int width;
    int height;
    int refusal;
    RenderInfo* info;
};
