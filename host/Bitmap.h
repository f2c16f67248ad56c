#pragma once

#include "Color.h"
#include "HostApi.h"

class RenderInfo;

// The pixels of a bitmap and what the renderer attached to them.
class BMM_API BitmapStorage {
public:
    virtual ~BitmapStorage();

    virtual int Width() = 0;
    virtual int Height() = 0;
    // 1 when all pixels were written; anything else when the run leaves the storage.
    virtual int PutPixels(int x, int y, int pixels, BMM_Color_64* ptr) = 0;
    virtual int GetPixels(int x, int y, int pixels, BMM_Color_64* ptr) = 0;
    // Null when the bitmap did not come from a render.
    virtual RenderInfo* GetRenderInfo() = 0;
};

class BMM_API Bitmap {
public:
    explicit Bitmap(BitmapStorage* pixels = nullptr) : storage(pixels) {}

    int Width();
    int Height();
    // 1 = written; any other result = refused, as for every position outside the bitmap.
    int PutPixels(int x, int y, int pixels, BMM_Color_64* ptr);
    int GetPixels(int x, int y, int pixels, BMM_Color_64* ptr);

    BitmapStorage* storage; // may be absent
};
