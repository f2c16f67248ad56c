#pragma once

#include "program/Image8.h"

// All frames of a render side by side, in rows, in their order, each scaled down to a
// thumbnail as it is finished: the sheet is all that is kept of the frames.
class ContactSheet {
public:
    ContactSheet(int frameCount, int frameWidth, int frameHeight);

    // The frame at index (0 for the first) of frameWidth x frameHeight pixels, row by row.
    void Place(int index, const BMM_Color_64* pixels);
    const Image8& Sheet() const { return sheet; }
    // The sheet's first rows of pixels, down to the gap under the row of thumbnails that holds
    // the frame at index count - 1: all that shows of a render stopped after count frames.
    int HeightHolding(int count) const;

private:
    int columns;
    int frameWidth;
    int frameHeight;
    int thumbnailWidth;
    int thumbnailHeight;
    Image8 sheet;
};
