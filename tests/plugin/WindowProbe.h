#pragma once

#include <string>
#include <vector>
#include <windows.h>

// While it lives, every window this thread sets out to create is recorded by its caption and
// refused before it exists. A dialog operation then shows which template it found, and in
// which module, without a window ever opening: the dialog call fails once its window is
// refused, and finds nothing to refuse when the template is not there.
class WindowProbe {
public:
    WindowProbe() : hook(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {
        active = this;
    }
    ~WindowProbe() {
        UnhookWindowsHookEx(hook);
        active = nullptr;
    }
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    bool Hooked() const { return hook != nullptr; }

    std::vector<std::string> captions;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && active != nullptr) {
            const CREATESTRUCTA* window = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            // A caption may be a resource ordinal instead of a text.
            const bool text = window->lpszName != nullptr && HIWORD(window->lpszName) != 0;
            active->captions.push_back(text ? window->lpszName : "");
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline WindowProbe* active = nullptr;
    HHOOK hook;
};
