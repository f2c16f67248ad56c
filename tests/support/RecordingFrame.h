#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "standin/StorageImplementation.h"

// One PutPixels call as the filter made it.
struct PixelCall {
    int x;
    int y;
    int count;
    bool operator==(const PixelCall& other) const {
        return x == other.x && y == other.y && count == other.count;
    }
};

inline std::ostream& operator<<(std::ostream& out, const PixelCall& call) {
    return out << "(" << call.x << ", " << call.y << ", " << call.count << ")";
}

// A frame that records every PutPixels call before it answers. Within the host's bounds it
// answers as the host's own frame does, a refusal given as a chosen code (any result but 1
// refuses), and one position inside can be made to refuse too, to end a run in the middle.
// Unbounded, it takes every position of the 32-bit range and keeps no pixels, to show what a
// run asks for far off any real frame.
class RecordingFrame final : public StorageImplementation {
public:
    enum Bounds { HostBounds, Unbounded };

    RecordingFrame(int width, int height, RenderInfo* info, Bounds bounds = HostBounds,
                   int refusal = 0);
    // Over a frame that the caller keeps, with the frame's render information.
    explicit RecordingFrame(HostFrame& frame);

    static BMM_Color_64 Background() { return {0x1111, 0x2222, 0x3333, 0x4444}; }

    int Width() override;
    int Height() override;
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    RenderInfo* GetRenderInfo() override;

    void Block(int x, int y);
    bool Inside(int x, int y) const;
    // What the frame takes: a position inside it that is not blocked.
    bool Accepts(int x, int y) const;
    BMM_Color_64 At(int x, int y) const;
    void Clear();

    // A filter that ignored refusals would go on for billions of calls; past this many the
    // frame refuses everything and records no more, so the test ends with a clear failure.
    static constexpr long long RECORD_LIMIT = 1 << 20;

    std::vector<PixelCall> calls;
    // The first pixel of each recorded call; zero for a call without pixels.
    std::vector<BMM_Color_64> passed;
    // Every call, also those past the limit, and those that handed over no pixels.
    long long attempts = 0;
    long long withoutPixels = 0;
    int renderInfoCalls = 0;

private:
    std::unique_ptr<HostFrame> ownFrame;
    HostFrame* frame;
    int width;
    int height;
    RenderInfo* info;
    Bounds bounds;
    int refusal;
    bool blocked = false;
    int blockedX = 0;
    int blockedY = 0;
};
