#pragma once

#include "bridge/HostBridge.h"

// What a Bitmap of the host can have as its storage: one of the host's own frames, or a
// storage of this program's own.
class StorageHandle {
public:
    virtual ~StorageHandle() { BridgeStorageDestroy(handle); }
    StorageHandle(const StorageHandle&) = delete;
    StorageHandle& operator=(const StorageHandle&) = delete;

    BridgeStorage* Handle() const { return handle; }

protected:
    explicit StorageHandle(BridgeStorage* handle) : handle(handle) {}

private:
    BridgeStorage* const handle;
};

// The host's own frame of 64-bit pixels, as its renderer hands frames to filters.
class HostFrame final : public StorageHandle {
public:
    // Negative sizes, or a frame too large to allocate, give an empty frame (0 x 0).
    HostFrame(int width, int height, RenderInfo* info = nullptr)
        : StorageHandle(BridgeFrameCreate(width, height, info)) {}

    int Width() const { return BridgeStorageWidth(Handle()); }
    int Height() const { return BridgeStorageHeight(Handle()); }
    // 1 when the whole run lies inside the frame; otherwise 0 and nothing is written.
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
        return BridgeStoragePutPixels(Handle(), x, y, count, pixels);
    }
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) {
        return BridgeStorageGetPixels(Handle(), x, y, count, pixels);
    }
    RenderInfo* GetRenderInfo() const { return BridgeStorageRenderInfo(Handle()); }
    void SetRenderInfo(RenderInfo* info) { BridgeFrameSetRenderInfo(Handle(), info); }
    void Fill(BMM_Color_64 pixel) { BridgeFrameFill(Handle(), &pixel); }
    // Row by row from the top; Width() * Height() pixels.
    BMM_Color_64* Pixels() { return BridgeFramePixels(Handle()); }
    const BMM_Color_64* Pixels() const { return BridgeFramePixels(Handle()); }
    // Whether PutPixels refused a run of pixels for a null pointer since the last call.
    bool TakeNullPixelsRefused() { return BridgeFrameTakeNullPixelsRefused(Handle()) != 0; }
};

// A storage whose operations are this program's own; the host and its plug-ins reach it as a
// BitmapStorage.
class StorageImplementation : public StorageHandle {
public:
    StorageImplementation();

    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual int PutPixels(int x, int y, int count, BMM_Color_64* pixels) = 0;
    virtual int GetPixels(int x, int y, int count, BMM_Color_64* pixels) = 0;
    virtual RenderInfo* GetRenderInfo() = 0;
};

// The host's Bitmap over a storage; a null storage gives a bitmap without one.
class HostBitmap {
public:
    explicit HostBitmap(StorageHandle* storage = nullptr)
        : handle(BridgeBitmapCreate(storage != nullptr ? storage->Handle() : nullptr)) {}
    ~HostBitmap() { BridgeBitmapDestroy(handle); }
    HostBitmap(const HostBitmap&) = delete;
    HostBitmap& operator=(const HostBitmap&) = delete;

    BridgeBitmap* Handle() const { return handle; }

    int Width() { return BridgeBitmapWidth(handle); }
    int Height() { return BridgeBitmapHeight(handle); }
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
        return BridgeBitmapPutPixels(handle, x, y, count, pixels);
    }
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) {
        return BridgeBitmapGetPixels(handle, x, y, count, pixels);
    }

private:
    BridgeBitmap* const handle;
};
