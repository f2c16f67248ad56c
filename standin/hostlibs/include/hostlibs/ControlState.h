#pragma once

#include <windows.h>

#include "HostApi.h"

// What the host knows of its own controls, beyond what plug-ins see through the control
// interfaces.

// The integer a spinner holds; 0 for a window that is not a spinner.
CORE_API int SpinnerValue(HWND spinner);
// The colour a swatch shows, as a packed word; 0 for a window that is not a swatch.
CORE_API COLORREF SwatchColor(HWND swatch);
// Control interfaces handed out by GetICustEdit, GetISpinner and GetIColorSwatch and not yet
// given back.
CORE_API int OpenControlInterfaces();
// How often a plug-in has asked for the controls with InitCustomControls.
CORE_API int CustomControlPreparations();
