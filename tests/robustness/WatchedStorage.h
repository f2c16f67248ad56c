#pragma once

#include <vector>

#include "standin/StorageImplementation.h"

// One PutPixels call as the module made it, with the first pixel it handed over.
struct WatchedCall {
    int x;
    int y;
    int count;
    bool hasPixel;
    BMM_Color_64 pixel;
};

// The stand-in host's own frame, watched: every PutPixels call is recorded before the frame
// answers it. A refusal is reported with a chosen code (any result but 1 means refused), and
// one position inside the frame can be made to refuse as well, to end a run in the middle.
class WatchedStorage final : public StorageImplementation {
public:
    WatchedStorage(int width, int height, RenderInfo* info, int refusal);

    static BMM_Color_64 Background() { return {0x1111, 0x2222, 0x3333, 0x4444}; }

    int Width() override;
    int Height() override;
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    RenderInfo* GetRenderInfo() override;

    void Block(int x, int y);
    // What the frame takes: a position inside it that is not blocked.
    bool Accepts(int x, int y) const;
    bool Inside(int x, int y) const;
    BMM_Color_64 At(int x, int y) const;

    std::vector<WatchedCall> calls;
    // All calls, also those past the recording limit.
    long long attempts = 0;

private:
    // A module that ignored refusals would loop for billions of calls; past this many the
    // frame refuses everything and stops recording, so the test ends with a clear failure.
    static constexpr long long RECORD_LIMIT = 1 << 20;

    HostFrame frame;
    int width;
    int height;
    RenderInfo* info;
    int refusal;
    bool blocked = false;
    int blockedX = 0;
    int blockedY = 0;
};
