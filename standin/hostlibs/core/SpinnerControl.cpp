/*
 * Implements an integer spinner as a window class. SpinnerProc ties a Spinner object to the
 * window's lifetime and turns mouse, timer and SPINNER_STEP messages into calls on it. A press
 * steps once and starts a timer that repeats the step until the button is released or the capture
 * is lost. Step first reads the linked edit, then changes the value, writes it back and sends
 * SPINNER_CHANGED to the parent if the step moved it. ISpinnerControl handles store the window and
 * look the object up at each call.
 */
#include <stdlib.h>
#include <new>

#include "ControlClasses.h"
#include "hostlibs/ControlState.h"
#include "CustomControls.h"
#include "SpinnerLink.h"

namespace {

constexpr const char* SPINNER_CLASS = "SpinnerControl";
constexpr UINT_PTR REPEAT_TIMER = 1;
constexpr UINT FIRST_REPEAT_MS = 400;
constexpr UINT NEXT_REPEAT_MS = 60;

// An integer within limits, stepped by the up and down halves of the control and shown in a
// linked edit.
class Spinner {
public:
    static Spinner* Of(HWND window) {
        if (!IsWindowOfClass(window, ControlClass::Spinner)) {
            return nullptr;
        }
        return reinterpret_cast<Spinner*>(GetWindowLongPtrA(window, 0));
    }

    explicit Spinner(HWND window) : window(window) {}

    int Value() const { return value; }

    // The value is clamped and shown in the edit before the parent hears of it, so a handler that
    // reads either sees the new number.
    void SetValue(int newValue, bool notify) {
        value = Clamped(newValue);
        ShowInEdit();
        if (notify) {
            NotifyParent();
        }
    }

    void SetLimits(int newLow, int newHigh, bool limitCurrent) {
        low = newLow;
        // Limits in the wrong order collapse to the low one: 10 and 5 give the range 10 to 10.
        // Clamped relies on low not exceeding high.
        high = newHigh < newLow ? newLow : newHigh;
        if (limitCurrent) {
            SetValue(value, false);
        }
    }

    // Only the host's own edit can be linked; anything else leaves the spinner unlinked.
    void LinkToEdit(HWND newEdit, int type) {
        // The former edit loses its property first; otherwise its arrow keys would go on stepping
        // this spinner.
        if (edit != nullptr && IsWindow(edit)) {
            RemovePropA(edit, LINKED_SPINNER_PROPERTY);
        }
        edit = IsWindowOfClass(newEdit, ControlClass::CustEdit) ? newEdit : nullptr;
        // The type decides only whether typed text is read back. The edit's text is not touched
        // here; it shows the value from the next SetValue or Step on.
        editType = type;
        if (edit != nullptr) {
            SetPropA(edit, LINKED_SPINNER_PROPERTY, window);
        }
    }

    // A step starts from what the user may have typed in the edit since.
    void Step(int direction) {
        TakeTypedValue();
        // Taken after the typed text, so the comparison below sees the step alone. With limits 0
        // to 100, a value of 50 and 70 typed, a step up gives 71 and notifies; with 100 typed it
        // stays at 100 and does not.
        const int before = value;
        if (direction > 0 && value < high) {
            ++value;
        } else if (direction < 0 && value > low) {
            --value;
        }
        ShowInEdit();
        if (value != before) {
            NotifyParent();
        }
    }

    void Press(int y) {
        RECT client;
        GetClientRect(window, &client);
        // In a control 20 pixels high, y from 0 to 9 steps up and y from 10 steps down.
        pressed = y < (client.bottom - client.top) / 2 ? 1 : -1;
        SetCapture(window);
        // Runs after pressed is set, because NotifyParent reports from it that a button is held.
        Step(pressed);
        SetTimer(window, REPEAT_TIMER, FIRST_REPEAT_MS, nullptr);
        InvalidateRect(window, nullptr, TRUE);
    }

    void Repeat() {
        if (pressed != 0) {
            // Setting a timer with the same id replaces the old one, so the first 400 ms delay
            // gives way to 60 ms. It is set before the step: if the parent's handler ends the
            // press, Release then stops this timer too.
            SetTimer(window, REPEAT_TIMER, NEXT_REPEAT_MS, nullptr);
            Step(pressed);
        }
    }

    void Release() {
        if (pressed != 0) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED and so enters Release
            // again; the second call then finds nothing to do. It also makes Repeat ignore a timer
            // message still in the queue.
            pressed = 0;
            KillTimer(window, REPEAT_TIMER);
            if (GetCapture() == window) {
                ReleaseCapture();
            }
            InvalidateRect(window, nullptr, TRUE);
        }
    }

    void Paint(HDC dc) const {
        RECT client;
        GetClientRect(window, &client);
        const int middle = (client.bottom - client.top) / 2;
        RECT up = {client.left, client.top, client.right, middle};
        RECT down = {client.left, middle, client.right, client.bottom};
        PaintHalf(dc, up, true, pressed > 0);
        PaintHalf(dc, down, false, pressed < 0);
    }

private:
    int Clamped(int v) const { return v < low ? low : (v > high ? high : v); }

    void TakeTypedValue() {
        if (edit == nullptr || editType != EDITTYPE_INT || !IsWindow(edit)) {
            return;
        }
        char text[32] = {};
        GetWindowTextA(edit, text, sizeof text);
        char* end = nullptr;
        const long typed = strtol(text, &end, 10);
        // No digits at the start leave end at text and the value unchanged; "12abc" gives 12, and
        // "250" under a high limit of 100 gives 100. The comparison is made in long, before
        // narrowing to int.
        if (end != text) {
            value = typed < low ? low : (typed > high ? high : static_cast<int>(typed));
        }
    }

    void ShowInEdit() const {
        if (edit == nullptr || !IsWindow(edit)) {
            return;
        }
        char text[16];
        wsprintfA(text, "%d", value);
        SetWindowTextA(edit, text);
    }

    void NotifyParent() const {
        const int id = GetDlgCtrlID(window);
        // The low word holds the control's id, the high word 1 while a mouse button press is in
        // progress; steps from the arrow keys and SetValue calls outside a press carry 0.
        SendMessageA(GetParent(window), SPINNER_CHANGED, MAKEWPARAM(id, pressed != 0),
                     reinterpret_cast<LPARAM>(window));
    }

    static void PaintHalf(HDC dc, RECT half, bool pointsUp, bool down) {
        DrawEdge(dc, &half, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        const int cx = (half.left + half.right) / 2;
        const int cy = (half.top + half.bottom) / 2;
        // A quarter of the width, at least 1, so the arrow keeps some size in a very narrow
        // control.
        const int reach = (half.right - half.left) / 4 < 1 ? 1 : (half.right - half.left) / 4;
        // For an upper half 16 wide and 10 high, the centre is 8, 5 and reach is 4: the tip lies
        // at y 2 and the base at y 6, from x 4 to x 12.
        const int tip = pointsUp ? cy - reach / 2 - 1 : cy + reach / 2 + 1;
        const int base = pointsUp ? tip + reach : tip - reach;
        POINT arrow[3] = {{cx, tip}, {cx - reach, base}, {cx + reach, base}};
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Polygon(dc, arrow, 3);
        // The device context gets its own pen and brush back; the black ones are stock objects and
        // need no deleting.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
    }

    HWND window;
    int value = 0;
    int low = 0;
    int high = 100;
    HWND edit = nullptr;
    int editType = 0;
    int pressed = 0; // +1 up, -1 down, 0 none
};

LRESULT CALLBACK SpinnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Spinner* spinner = reinterpret_cast<Spinner*>(GetWindowLongPtrA(window, 0));
    switch (message) {
    case WM_NCCREATE: {
        spinner = new (std::nothrow) Spinner(window);
        if (spinner == nullptr) {
            // Refuses the window's creation, so a finished spinner has its object behind it.
            return FALSE;
        }
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(spinner));
        break;
    }
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, 0, 0);
        delete spinner;
        return 0;
    case WM_LBUTTONDOWN:
        if (spinner != nullptr) {
            // The signed cast keeps a y above the client area negative.
            spinner->Press(static_cast<short>(HIWORD(lParam)));
        }
        return 0;
    case WM_LBUTTONUP:
    // Another window taking the capture ends the press too; otherwise the steps would go on
    // repeating without a button-up message.
    case WM_CAPTURECHANGED:
        if (spinner != nullptr) {
            spinner->Release();
        }
        return 0;
    case WM_TIMER:
        if (spinner != nullptr && wParam == REPEAT_TIMER) {
            spinner->Repeat();
        }
        return 0;
    case SPINNER_STEP:
        if (spinner != nullptr) {
            // The cast brings back the sign: the -1 that CustEditProc sends arrives as an unsigned
            // WPARAM.
            spinner->Step(static_cast<int>(wParam));
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (spinner != nullptr) {
            spinner->Paint(dc);
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class SpinnerHandle final : public ISpinnerControl {
public:
    explicit SpinnerHandle(HWND window) : window(window) {}

    void SetValue(int value, int notify) override {
        // After the window is destroyed the lookup gives null and the call does nothing, so a
        // handle may outlive its spinner.
        if (Spinner* spinner = Spinner::Of(window)) {
            spinner->SetValue(value, notify != 0);
        }
    }
    void SetLimits(int low, int high, int limitCurrent) override {
        if (Spinner* spinner = Spinner::Of(window)) {
            spinner->SetLimits(low, high, limitCurrent != 0);
        }
    }
    void LinkToEdit(HWND edit, int editType) override {
        if (Spinner* spinner = Spinner::Of(window)) {
            spinner->LinkToEdit(edit, editType);
        }
    }

private:
    HWND window;
};

} // namespace

ATOM RegisterSpinnerClass() {
    WNDCLASSA spinner = {};
    spinner.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    spinner.lpfnWndProc = SpinnerProc;
    spinner.cbWndExtra = sizeof(LONG_PTR);
    spinner.hInstance = ControlsModule();
    spinner.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    spinner.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    spinner.lpszClassName = SPINNER_CLASS;
    return RegisterClassA(&spinner);
}

int SpinnerValue(HWND window) {
    const Spinner* spinner = Spinner::Of(window);
    return spinner != nullptr ? spinner->Value() : 0;
}

ISpinnerControl* GetISpinner(HWND window) {
    // Checked before allocating, so a window of another class yields null and leaves the count of
    // open interfaces alone.
    if (Spinner::Of(window) == nullptr) {
        return nullptr;
    }
    return CountedOut(new (std::nothrow) SpinnerHandle(window));
}

void ReleaseISpinner(ISpinnerControl* spinner) {
    delete static_cast<SpinnerHandle*>(CountedBack(spinner));
}
