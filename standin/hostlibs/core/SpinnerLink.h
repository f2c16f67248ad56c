#pragma once

#include <windows.h>

// How a spinner and the edit it is linked to find each other.

// The window property of an edit that names the spinner linked to it.
constexpr const char* LINKED_SPINNER_PROPERTY = "StandinLinkedSpinner";

// Asks a spinner to step by wParam (+1 or -1), as its arrows do.
constexpr UINT SPINNER_STEP = WM_USER + 1;
