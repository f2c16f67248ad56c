#pragma once

#include <windows.h>

#include "filter/MarkerFilter.h"
#include "filter/MarkerSettings.h"

// The filter whose control dialog is open; null when none is.
extern MarkerFilter* dialogFilter;
// The block as it was when the control dialog opened; Cancel puts it back.
extern MarkerSettings settingsBackup;

INT_PTR CALLBACK ControlDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
