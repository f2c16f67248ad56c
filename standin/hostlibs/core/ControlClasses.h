#pragma once

#include <windows.h>

// The stand-in's own module: the custom control classes and the select-by-name template
// belong to it, whichever module asked for them.
HINSTANCE ControlsModule();

enum class ControlClass { CustEdit, Spinner, ColorSwatch };

// Each registers its class as a global class, so that any module's dialog can name it; 0 when
// it cannot (a second time, say).
ATOM RegisterCustEditClass();
ATOM RegisterSpinnerClass();
ATOM RegisterColorSwatchClass();

// True when window is a live window of that class as this library registered it, not of a
// class that some other module registered under the same name.
bool IsWindowOfClass(HWND window, ControlClass windowClass);

// Keep count of the control interfaces handed out, for OpenControlInterfaces.
void CountInterface(int change);

template <class Handle> Handle* CountedOut(Handle* handle) {
    if (handle != nullptr) {
        CountInterface(1);
    }
    return handle;
}

template <class Handle> Handle* CountedBack(Handle* handle) {
    if (handle != nullptr) {
        CountInterface(-1);
    }
    return handle;
}
