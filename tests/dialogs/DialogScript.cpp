/*
 * Works through a queue of steps from a thread timer while a modal dialog's own loop dispatches
 * the messages. Run publishes the script in running, because the timer callback carries no pointer
 * of its own, and Tick passes each tick to Advance. Advance asks the front step, drops it once it
 * is done and renews the deadline; a missed deadline fills stuck.
 */
#include "DialogScript.h"

#include "UserInput.h"

namespace {
constexpr UINT TICK_MS = 10;
constexpr ULONGLONG STEP_PATIENCE_MS = 20000;
DialogScript* running = nullptr;
} // namespace

DialogScript& DialogScript::Then(Step step) {
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::Do(const std::function<void()>& action) {
    return Then([action] {
        action();
        return true;
    });
}

INT_PTR DialogScript::Run(const std::function<INT_PTR()>& modal) {
    // Kept so that a Run inside another one gives the ticks back to the outer script.
    DialogScript* outer = running;
    running = this;
    stepDeadline = GetTickCount64() + STEP_PATIENCE_MS;
    // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, TICK_MS, Tick);
    const INT_PTR result = modal();
    KillTimer(nullptr, timer);
    running = outer;
    return result;
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (running != nullptr) {
        running->Advance();
    }
}

void DialogScript::Advance() {
    // A step that opens a dialog itself would run the next ticks inside it.
    if (inStep) {
        return;
    }
    // Repeated on every later tick, so a dialog that opens after the failure is ended too.
    if (!stuck.empty()) {
        EndThreadDialogs();
        return;
    }
    // After the last step the dialogs must close on their own.
    if (steps.empty()) {
        if (GetTickCount64() > stepDeadline) {
            stuck = "the dialog did not close after the last step";
            EndThreadDialogs();
        }
        return;
    }
    inStep = true;
    const bool done = steps.front()();
    inStep = false;
    if (done) {
        steps.pop_front();
        stepDeadline = GetTickCount64() + STEP_PATIENCE_MS;
    } else if (GetTickCount64() > stepDeadline) {
        stuck = "step " + std::to_string(steps.size()) + " from the end never completed";
        EndThreadDialogs();
    }
}
