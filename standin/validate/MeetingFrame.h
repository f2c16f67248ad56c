#pragma once

#include <string>
#include <vector>

#include "standin/StorageImplementation.h"
#include "validate/GuardedFrame.h"
#include "validate/PutPixelsLog.h"

class Rendezvous;

// What a render left: whether a filter was made, what Render gave, the frame's pixels, its
// PutPixels calls in order and what the recording frame saw done to it besides.
struct RenderOutcome {
    bool created = false;
    BOOL result = FALSE;
    int width = 0;
    std::vector<BMM_Color_64> pixels; // row by row
    std::vector<PutPixelsCall> calls;
    std::string damage;
};

// Empty when the two renders left the same; else where the first differs from the second.
std::string OutcomeDifference(const RenderOutcome& seen, const RenderOutcome& alone);

// A recording frame (GuardedFrame, guard pixels and all) that keeps its PutPixels calls in
// order and, given a rendezvous, waits there in its first PutPixels for the renders on the
// other threads: they then all run on from inside the module at once. Without render info,
// the filter is given none.
class MeetingFrame final : public StorageImplementation {
public:
    MeetingFrame(int width, int height, const RenderInfo* info, Rendezvous* meeting);

    bool Ready() const { return frame.Ready(); }

    int Width() override { return frame.Width(); }
    int Height() override { return frame.Height(); }
    int PutPixels(int x, int y, int count, BMM_Color_64* pixels) override;
    int GetPixels(int x, int y, int count, BMM_Color_64* pixels) override {
        return frame.GetPixels(x, y, count, pixels);
    }
    RenderInfo* GetRenderInfo() override { return frame.GetRenderInfo(); }

    // The frame's pixels, row by row.
    std::vector<BMM_Color_64> Rows();

    // Once the render is over (or, when the frame is not Ready, instead of it); a render that
    // never came to PutPixels passes the rendezvous here, so that the others do not wait for it.
    RenderOutcome Outcome(bool created, BOOL result);

private:
    RenderInfo info;
    GuardedFrame frame;
    Rendezvous* meeting;
    bool arrived = false;
    PutPixelsLog log;
};
