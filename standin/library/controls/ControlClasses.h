#pragma once

#include <windows.h>

// The stand-in's own module: the custom control classes and the select-by-name template
// belong to it, whichever module asked for them.
HINSTANCE ControlsModule();

// Each registers its class once, as a global class so that any module's dialog can name it.
void RegisterCustEditClass();
void RegisterSpinnerClass();
void RegisterColorSwatchClass();

constexpr const char* CUST_EDIT_CLASS = "CustEdit";

// True when window is a live window of the named class.
bool IsWindowOfClass(HWND window, const char* className);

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
