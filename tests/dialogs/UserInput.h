#pragma once

#include <windows.h>

#include <string>

// What a user does to the windows of this thread, posted as the input they would cause.

// The enabled, visible dialog of this thread with the given caption, or null.
HWND FindDialog(const char* caption);
// How many visible dialogs of this thread have the caption, enabled or not.
int OpenDialogs(const char* caption);
std::string WindowText(HWND window);

// A left click at the middle of the window, or at a point of its client area.
void Click(HWND window);
void ClickAt(HWND window, POINT client);
// Clicks into an edit, empties it from the end with the backspace key, and types text.
void TypeInto(HWND edit, const std::string& text);
void PressKey(HWND window, WPARAM key);
// The close box of the caption, as the window manager reports a click on it.
void ClickCloseBox(HWND window);

// Ends every dialog of this thread with -1.
void EndThreadDialogs();
