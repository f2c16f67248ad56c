/*
 * Forwards a bitmap's size and pixel calls to the storage behind it; without one the size is 0 x 0
 * and transfers return 0.
 */
#include "Bitmap.h"

BitmapStorage::~BitmapStorage() = default;

int Bitmap::Width() {
    return storage != nullptr ? storage->Width() : 0;
}

int Bitmap::Height() {
    return storage != nullptr ? storage->Height() : 0;
}

int Bitmap::PutPixels(int x, int y, int pixels, BMM_Color_64* ptr) {
    return storage != nullptr ? storage->PutPixels(x, y, pixels, ptr) : 0;
}

int Bitmap::GetPixels(int x, int y, int pixels, BMM_Color_64* ptr) {
    return storage != nullptr ? storage->GetPixels(x, y, pixels, ptr) : 0;
}
