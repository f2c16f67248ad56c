/*
 * Converts through EightBits, as ContactSheet does; rgb must have room for width * 3 bytes.
 */
#include "program/Image8.h"

void FrameRowToRgb(const BMM_Color_64* row, int width, unsigned char* rgb) {
    for (int x = 0; x < width; ++x) {
        rgb[0] = EightBits(row[x].r);
        rgb[1] = EightBits(row[x].g);
        rgb[2] = EightBits(row[x].b);
        rgb += 3;
    }
}
