/*
 * A frame that notes the PutPixels calls it gets and either passes them to a HostFrame or, when
 * Unbounded, accepts them without storing pixels. Block makes one pixel refuse the runs that cover
 * it.
 */
#include "tests/support/RecordingFrame.h"

#include <cstddef>
#include <cstdint>

RecordingFrame::RecordingFrame(int frameWidth, int frameHeight, RenderInfo* info, Bounds bounds,
                               int refusal)
    : ownFrame(std::make_unique<HostFrame>(bounds == HostBounds ? frameWidth : 0,
                                           bounds == HostBounds ? frameHeight : 0)),
      frame(ownFrame.get()), width(bounds == HostBounds ? frame->Width() : frameWidth),
      height(bounds == HostBounds ? frame->Height() : frameHeight), info(info), bounds(bounds),
      refusal(refusal) {
    frame->Fill(Background());
}

// The frame belongs to the caller and must outlive this object.
RecordingFrame::RecordingFrame(HostFrame& frame)
    : frame(&frame), width(frame.Width()), height(frame.Height()), info(frame.GetRenderInfo()),
      bounds(HostBounds), refusal(0) {}

int RecordingFrame::Width() {
    return width;
}

int RecordingFrame::Height() {
    return height;
}

int RecordingFrame::PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
    ++attempts;
    if (pixels == nullptr) {
        ++withoutPixels;
    }
    // Beyond the limit calls are still counted, but neither recorded nor passed on.
    if (attempts > RECORD_LIMIT) {
        return refusal;
    }
    calls.push_back({x, y, count});
    // Added together with calls, so equal indexes belong to the same call.
    passed.push_back(pixels != nullptr ? pixels[0] : BMM_Color_64{});
    if (bounds == Unbounded) {
        return 1;
    }
    // The subtraction is done in 64 bits because x may be far below zero. With blockedX 5, a run
    // from 3 of count 2 passes, while count 3 is refused.
    if (blocked && y == blockedY && x <= blockedX && std::int64_t{blockedX} - x < count) {
        return refusal;
    }
    return frame->PutPixels(x, y, count, pixels) == 1 ? 1 : refusal;
}

int RecordingFrame::GetPixels(int x, int y, int count, BMM_Color_64* pixels) {
    return bounds == Unbounded ? 0 : frame->GetPixels(x, y, count, pixels);
}

RenderInfo* RecordingFrame::GetRenderInfo() {
    ++renderInfoCalls;
    return info;
}

void RecordingFrame::Block(int x, int y) {
    blocked = true;
    blockedX = x;
    blockedY = y;
}

bool RecordingFrame::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
}

bool RecordingFrame::Accepts(int x, int y) const {
    return bounds == Unbounded || (Inside(x, y) && !(blocked && x == blockedX && y == blockedY));
}

BMM_Color_64 RecordingFrame::At(int x, int y) const {
    return frame->Pixels()[static_cast<std::size_t>(y) * width + x];
}

// The blocked pixel and renderInfoCalls stay as they are.
void RecordingFrame::Clear() {
    calls.clear();
    passed.clear();
    attempts = 0;
    withoutPixels = 0;
}
