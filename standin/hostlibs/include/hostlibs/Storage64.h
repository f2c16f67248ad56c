#pragma once

#include "Bitmap.h"
#include "HostApi.h"

// A frame of 64-bit pixels, as the host's renderer hands it to filters. It carries render
// information only when it came from a render.
class BMM_API Storage64 final : public BitmapStorage {
public:
    // Negative sizes, or a frame too large to allocate, give an empty frame (0 x 0).
    Storage64(int width, int height, RenderInfo* info = nullptr);
    ~Storage64() override;
    Storage64(const Storage64&) = delete;
    Storage64& operator=(const Storage64&) = delete;

    int Width() override;
    int Height() override;
    // 1 when the whole run lies inside the frame; otherwise 0 and nothing is written.
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    RenderInfo* GetRenderInfo() override;

    void SetRenderInfo(RenderInfo* info);
    void Fill(BMM_Color_64 pixel);
    // Row by row from the top; Width() * Height() pixels.
    BMM_Color_64* Pixels();
    // Whether PutPixels refused a run that came without pixels since the last call, so that
    // the host can name the plug-in that sent it. A flag and not a count: the frame serves
    // every frame of a render, and a count of every pixel's refusal would overflow.
    bool TakeNullPixelsRefused();

private:
    bool Inside(int x, int y, int count) const;

    int width = 0;
    int height = 0;
    RenderInfo* renderInfo;
    BMM_Color_64* pixels = nullptr;
    bool nullPixelsRefused = false;
};
