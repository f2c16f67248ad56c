#pragma once

#include <functional>
#include <windows.h>

// Ends a module's modal dialog as a user would, from a timer of the calling thread that the
// dialog's own message loop dispatches: Esc first, or the Cancel button; IDCANCEL when Esc
// did nothing; EndDialog when nothing did, so that a broken dialog gives a finding, not a hang.
class DialogDriver {
public:
    enum class Press { Escape, CancelButton };
    enum class Ending { NeverOpened, ByPress, ByCancelCommand, Forced };

    explicit DialogDriver(Press press) : press(press) {}

    // Runs the modal call with the driver watching; returns what the call returned.
    INT_PTR Run(const std::function<INT_PTR()>& modal);
    Ending HowItEnded() const { return ending; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Advance();

    Press press;
    Ending ending = Ending::NeverOpened;
    int ticks = 0;
    int pressedAt = -1;
    int cancelledAt = -1;
};

// A driven dialog ends within a few seconds; this is for one that ignores even EndDialog.
constexpr DWORD DIALOG_LIMIT_MS = 30000;

// Whether modal dialogs can open here at all: without a display they cannot.
bool DialogsCanOpen();
// A hidden window of the host's for dialogs to be owned by, for as long as this lives.
class OwnerWindow {
public:
    OwnerWindow();
    ~OwnerWindow();
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Window() const { return window; }

private:
    HWND window;
};
