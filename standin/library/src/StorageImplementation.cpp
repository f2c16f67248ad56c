#include "standin/StorageImplementation.h"

namespace {

StorageImplementation* Self(void* context) {
    return static_cast<StorageImplementation*>(context);
}

// Each of the host's calls lands in the virtual operation of the same name.
const BridgeStorageCalls STORAGE_CALLS = {
    [](void* self) { return Self(self)->Width(); },
    [](void* self) { return Self(self)->Height(); },
    [](void* self, int x, int y, int count, BMM_Color_64* pixels) {
        return Self(self)->PutPixels(x, y, count, pixels);
    },
    [](void* self, int x, int y, int count, BMM_Color_64* pixels) {
        return Self(self)->GetPixels(x, y, count, pixels);
    },
    [](void* self) { return Self(self)->GetRenderInfo(); },
};

} // namespace

StorageImplementation::StorageImplementation()
    : StorageHandle(BridgeStorageCreate(&STORAGE_CALLS, this)) {}
