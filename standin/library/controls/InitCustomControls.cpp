#include "CustomControls.h"

#include <cstring>

#include "ControlClasses.h"
#include "ControlInspection.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
int openInterfaces = 0;
} // namespace

void CountInterface(int change) {
    openInterfaces += change;
}

int OpenControlInterfaces() {
    return openInterfaces;
}

HINSTANCE ControlsModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

bool IsWindowOfClass(HWND window, const char* className) {
    char name[64];
    if (window == nullptr || !IsWindow(window) || GetClassNameA(window, name, sizeof name) == 0) {
        return false;
    }
    return lstrcmpiA(name, className) == 0;
}

// The classes outlive every plug-in that asks for them: a second plug-in, or the same one
// attached again, finds them registered already.
void InitCustomControls(HINSTANCE) {
    RegisterCustEditClass();
    RegisterSpinnerClass();
    RegisterColorSwatchClass();
}
