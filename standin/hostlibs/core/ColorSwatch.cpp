/*
 * Implements a colour button as a window class. SwatchProc creates a Swatch at WM_NCCREATE, keeps
 * its pointer in the window's extra bytes and deletes it at WM_NCDESTROY; a click or the space bar
 * goes to Choose, which runs the system colour chooser and stores the result through Set. Code
 * outside the window procedure reaches the object through Swatch::Of, which checks the window's
 * class first. Interface handles hold just the window handle, so the class must be registered
 * before any can be obtained.
 */
#include <windows.h>
#include <commdlg.h>
#include <new>

#include "ControlClasses.h"
#include "hostlibs/ControlState.h"
#include "CustomControls.h"

namespace {

constexpr const char* SWATCH_CLASS = "ColorSwatch";
// Longer titles are cut; the chooser's caption holds no more.
constexpr int TITLE_LENGTH = 128;

// The chooser's sixteen custom colours are kept for the whole session, as a host keeps them.
COLORREF customColors[16] = {};

// The chooser passes its own CHOOSECOLORA as lParam of WM_INITDIALOG, and lCustData there carries
// the caption that Choose prepared.
UINT_PTR CALLBACK ChooserHook(HWND chooser, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORA*>(lParam);
        SetWindowTextA(chooser, reinterpret_cast<const char*>(choice->lCustData));
        return TRUE;
    }
    return FALSE;
}

// Shows one colour; a click, or the space bar, lets the user choose another.
class Swatch {
public:
    // The class check comes first because the extra bytes of some other class's window would not
    // hold a Swatch pointer.
    static Swatch* Of(HWND window) {
        if (!IsWindowOfClass(window, ControlClass::ColorSwatch)) {
            return nullptr;
        }
        return reinterpret_cast<Swatch*>(GetWindowLongPtrA(window, 0));
    }

    explicit Swatch(HWND window) : window(window) {}

    COLORREF Color() const { return color; }

    void Set(COLORREF newColor, const char* newTitle) {
        // The top byte of a COLORREF is not part of the colour, so 0xFF0000FF is stored as
        // 0x000000FF, plain red.
        color = newColor & 0x00FFFFFF;
        // Null keeps the present title, which is how Choose changes the colour alone; an empty
        // string clears it.
        if (newTitle != nullptr) {
            lstrcpynA(title, newTitle, TITLE_LENGTH);
        }
        InvalidateRect(window, nullptr, TRUE);
    }

    void Choose() {
        CHOOSECOLORA choice = {};
        choice.lStructSize = sizeof choice;
        choice.hwndOwner = GetAncestor(window, GA_ROOT);
        choice.rgbResult = color;
        choice.lpCustColors = customColors;
        choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
        choice.lpfnHook = ChooserHook;
        // Without a title of its own the chooser takes the swatch's text.
        char shown[TITLE_LENGTH] = {};
        if (title[0] != '\0') {
            lstrcpynA(shown, title, TITLE_LENGTH);
        } else {
            GetWindowTextA(window, shown, TITLE_LENGTH);
        }
        // A pointer to a local buffer is enough, since ChooseColorA returns only after the chooser
        // has closed.
        choice.lCustData = reinterpret_cast<LPARAM>(shown);
        // Cancel or a failure gives zero and leaves the colour as it was.
        if (ChooseColorA(&choice)) {
            Set(choice.rgbResult, nullptr);
        }
    }

    void Paint(HDC dc) const {
        RECT client;
        GetClientRect(window, &client);
        // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill below does not
        // paint over the frame.
        DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH fill = CreateSolidBrush(color);
        FillRect(dc, &client, fill);
        DeleteObject(fill);
        if (GetFocus() == window) {
            InflateRect(&client, -2, -2);
            DrawFocusRect(dc, &client);
        }
    }

private:
    HWND window;
    COLORREF color = 0;
    char title[TITLE_LENGTH] = {};
};

LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared it, hence
    // the null checks in the cases below.
    Swatch* swatch = reinterpret_cast<Swatch*>(GetWindowLongPtrA(window, 0));
    switch (message) {
    case WM_NCCREATE:
        swatch = new (std::nothrow) Swatch(window);
        if (swatch == nullptr) {
            // FALSE here makes the window's creation fail, so no swatch window goes on without its
            // object.
            return FALSE;
        }
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(swatch));
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrA(window, 0, 0);
        delete swatch;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP:
        // A click is a press and a release over the swatch.
        if (GetCapture() == window) {
            ReleaseCapture();
            RECT client;
            GetClientRect(window, &client);
            // With the mouse captured the release may lie left of or above the client area; the
            // casts keep such coordinates negative, 0xFFFB becoming -5.
            const POINT at = {static_cast<short>(LOWORD(lParam)),
                              static_cast<short>(HIWORD(lParam))};
            if (swatch != nullptr && PtInRect(&client, at)) {
                swatch->Choose();
            }
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && swatch != nullptr) {
            swatch->Choose();
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Paint draws the focus rectangle only while the swatch has the focus, so a change of
        // focus needs a repaint.
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (swatch != nullptr) {
            swatch->Paint(dc);
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class SwatchHandle final : public IColorSwatch {
public:
    explicit SwatchHandle(HWND window) : window(window) {}

    COLORREF GetColor() override {
        const Swatch* swatch = Swatch::Of(window);
        return swatch != nullptr ? swatch->Color() : 0;
    }

private:
    HWND window;
};

} // namespace

ATOM RegisterColorSwatchClass() {
    WNDCLASSA swatch = {};
    swatch.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    swatch.lpfnWndProc = SwatchProc;
    // Room for the one pointer that SwatchProc stores at offset 0.
    swatch.cbWndExtra = sizeof(LONG_PTR);
    swatch.hInstance = ControlsModule();
    swatch.hCursor = LoadCursorA(nullptr, IDC_HAND);
    swatch.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    swatch.lpszClassName = SWATCH_CLASS;
    return RegisterClassA(&swatch);
}

IColorSwatch* GetIColorSwatch(HWND window, COLORREF color, const char* title) {
    Swatch* swatch = Swatch::Of(window);
    if (swatch == nullptr) {
        return nullptr;
    }
    IColorSwatch* handle = CountedOut(new (std::nothrow) SwatchHandle(window));
    // The colour and title are applied only once the handle exists, so a failed allocation leaves
    // the swatch unchanged.
    if (handle != nullptr) {
        swatch->Set(color, title);
    }
    return handle;
}

void ReleaseIColorSwatch(IColorSwatch* swatch) {
    // Null is neither counted nor deleted; the swatch window itself stays.
    delete static_cast<SwatchHandle*>(CountedBack(swatch));
}

COLORREF SwatchColor(HWND window) {
    const Swatch* swatch = Swatch::Of(window);
    return swatch != nullptr ? swatch->Color() : 0;
}
