/*
 * Passes pixel calls on to a HostFrame while recording each write, so that a test can compare what
 * was attempted with what was stored. A write is counted, then recorded, then tested against the
 * blocked position, and only then reaches the frame; reads go straight through.
 */
#include "WatchedStorage.h"

#include <cstddef>
#include <cstdint>

WatchedStorage::WatchedStorage(int frameWidth, int frameHeight, RenderInfo* info, int refusal)
    : frame(frameWidth, frameHeight), width(frame.Width()), height(frame.Height()), info(info),
      refusal(refusal) {
    frame.Fill(Background());
}

int WatchedStorage::Width() {
    return width;
}

int WatchedStorage::Height() {
    return height;
}

int WatchedStorage::PutPixels(int x, int y, int count, BMM_Color_64* pixels) {
    ++attempts;
    if (attempts > RECORD_LIMIT) {
        return refusal;
    }
    WatchedCall call = {x, y, count, pixels != nullptr, {}};
    if (pixels != nullptr) {
        call.pixel = pixels[0];
    }
    calls.push_back(call);
    // Refuses the whole run if it covers the blocked position: with blockedX 5, a run from x 3
    // needs a count of at least 3. The 64-bit difference cannot overflow for a far negative x.
    if (blocked && y == blockedY && x <= blockedX && std::int64_t{blockedX} - x < count) {
        return refusal;
    }
    return frame.PutPixels(x, y, count, pixels) == 1 ? 1 : refusal;
}

int WatchedStorage::GetPixels(int x, int y, int count, BMM_Color_64* pixels) {
    return frame.GetPixels(x, y, count, pixels);
}

RenderInfo* WatchedStorage::GetRenderInfo() {
    return info;
}

void WatchedStorage::Block(int x, int y) {
    blocked = true;
    blockedX = x;
    blockedY = y;
}

bool WatchedStorage::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
}

bool WatchedStorage::Accepts(int x, int y) const {
    return Inside(x, y) && !(blocked && x == blockedX && y == blockedY);
}

BMM_Color_64 WatchedStorage::At(int x, int y) const {
    return frame.Pixels()[static_cast<std::size_t>(y) * width + x];
}
