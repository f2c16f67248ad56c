#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

// Drives modal dialogs as a user would, from inside their own message loops: the steps run
// one after another from a timer of the thread that runs the dialogs. A timer tick comes only
// when the thread's queue holds nothing else, so each step sees everything that the steps
// before it posted already handled.
class DialogScript {
public:
    // Returns true when done; false to be asked again on the next tick.
    using Step = std::function<bool()>;

    DialogScript& Then(Step step);
    DialogScript& Do(const std::function<void()>& action);

    // Runs modal (which opens the dialog and returns its end code) with the steps driving it.
    // A step still waiting after a while, or a dialog still open a while after the last step,
    // ends every dialog of the thread, so that a broken dialog fails the test instead of
    // hanging it.
    INT_PTR Run(const std::function<INT_PTR()>& modal);

    // Every step ran before the dialog closed.
    bool Completed() const { return steps.empty() && stuck.empty(); }
    const std::string& Problem() const { return stuck; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Advance();

    std::deque<Step> steps;
    std::string stuck;
    ULONGLONG stepDeadline = 0;
    bool inStep = false;
};
