/*
 * Converts between the C side's opaque handles and the host's C++ classes. The overloads of Of
 * choose the class from the handle's type, and HandleOf goes the other way. Each cast only
 * reinterprets the address: nothing is checked and no ownership moves.
 */
#pragma once

#include "Bitmap.h"
#include "ClassDescriptor.h"
#include "CustomControls.h"
#include "ImageFilter.h"
#include "Scene.h"
#include "bridge/HostBridge.h"

// The opaque handles of the C side are the addresses of these objects.
inline ClassDescriptor* Of(BridgeDescriptor* d) {
    return reinterpret_cast<ClassDescriptor*>(d);
}
inline ImageFilter* Of(BridgeFilter* f) {
    return reinterpret_cast<ImageFilter*>(f);
}
inline SelectByNameCallback* Of(BridgePicker* p) {
    return reinterpret_cast<SelectByNameCallback*>(p);
}
inline BitmapStorage* Of(BridgeStorage* s) {
    return reinterpret_cast<BitmapStorage*>(s);
}
inline Bitmap* Of(BridgeBitmap* b) {
    return reinterpret_cast<Bitmap*>(b);
}
inline INode* Of(BridgeNode* n) {
    return reinterpret_cast<INode*>(n);
}
inline Interface* Of(BridgeScene* s) {
    return reinterpret_cast<Interface*>(s);
}
inline ICustEdit* Of(BridgeCustEdit* e) {
    return reinterpret_cast<ICustEdit*>(e);
}
inline ISpinnerControl* Of(BridgeSpinner* s) {
    return reinterpret_cast<ISpinnerControl*>(s);
}
inline IColorSwatch* Of(BridgeSwatch* s) {
    return reinterpret_cast<IColorSwatch*>(s);
}

// The caller names Handle and Object is deduced. Pass a pointer of exactly the class that Of
// returns for that handle, since this cast does not adjust a derived address to its base.
template <class Handle, class Object> Handle* HandleOf(Object* object) {
    return reinterpret_cast<Handle*>(object);
}
