#include "CustomControls.h"

#include "ControlClasses.h"
#include "hostlibs/ControlState.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
int openInterfaces = 0;
int preparations = 0;
ATOM registered[3] = {};

void Remember(ControlClass windowClass, ATOM atom) {
    if (atom != 0) {
        registered[static_cast<int>(windowClass)] = atom;
    }
}
} // namespace

void CountInterface(int change) {
    openInterfaces += change;
}

int OpenControlInterfaces() {
    return openInterfaces;
}

int CustomControlPreparations() {
    return preparations;
}

HINSTANCE ControlsModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

bool IsWindowOfClass(HWND window, ControlClass windowClass) {
    const ATOM atom = registered[static_cast<int>(windowClass)];
    // A class's atom is its name's; the module tells this library's class from another's.
    return atom != 0 && window != nullptr && IsWindow(window) &&
           GetClassWord(window, GCW_ATOM) == atom &&
           reinterpret_cast<HINSTANCE>(GetClassLongPtrA(window, GCLP_HMODULE)) == ControlsModule();
}

// The classes outlive every plug-in that asks for them: a second plug-in, or the same one
// attached again, finds them registered already.
void InitCustomControls(HINSTANCE) {
    ++preparations;
    Remember(ControlClass::CustEdit, RegisterCustEditClass());
    Remember(ControlClass::Spinner, RegisterSpinnerClass());
    Remember(ControlClass::ColorSwatch, RegisterColorSwatchClass());
}
