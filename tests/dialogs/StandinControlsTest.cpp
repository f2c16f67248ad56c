#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlDialogSteps.h"
#include "CustomControls.h"
#include "DialogScript.h"
#include "HostWindow.h"
#include "UserInput.h"
#include "standin/library/controls/ControlState.h"

namespace {

constexpr UINT SPINNER_CHANGED = WM_USER + 600;

// Handles what the posted input asked for, without a dialog's loop.
void HandlePostedInput() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The window that holds the controls; it keeps every spinner notification it receives.
class ControlParent {
public:
    ControlParent() {
        static const ATOM registered = Register();
        (void)registered;
        window =
            CreateWindowExA(0, "TarnelControlParent", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            200, 200, 400, 200, nullptr, nullptr, GetModuleHandleA(nullptr), this);
        InitCustomControls(GetModuleHandleA(nullptr));
    }
    ~ControlParent() { DestroyWindow(window); }

    HWND Make(const char* windowClass, int id, int x, int width) {
        return CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, x, 20, width,
                               20, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    struct Notification {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Notification> notifications;
    HWND window;

private:
    static ATOM Register() {
        WNDCLASSA parent = {};
        parent.lpfnWndProc = Proc;
        parent.hInstance = GetModuleHandleA(nullptr);
        parent.lpszClassName = "TarnelControlParent";
        return RegisterClassA(&parent);
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(
                                  reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<ControlParent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == SPINNER_CHANGED && self != nullptr) {
            self->notifications.push_back({wParam, lParam});
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

struct TextRead {
    int length;
    const char* text; // what arrives in the buffer
};

// At most length - 1 characters and the terminating zero; nothing past length bytes.
const TextRead TEXT_READS[] = {{1, ""}, {3, "12"}, {6, "12345"}, {7, "12345"}, {260, "12345"}};

TEST(StandinControlsTest, CustEditReadsIntoTheGivenLengthAndShowsIntegers) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 1, 10, 60);
    ICustEdit* control = GetICustEdit(edit);
    ASSERT_NE(control, nullptr);
    control->SetText(-17);
    EXPECT_EQ(WindowText(edit), "-17");
    control->SetText(12345);
    for (const TextRead& read : TEXT_READS) {
        SCOPED_TRACE(read.length);
        std::vector<char> buffer(read.length + 8, 'X');
        control->GetText(buffer.data(), read.length);
        EXPECT_STREQ(buffer.data(), read.text);
        EXPECT_EQ(std::string(buffer.begin() + read.length, buffer.end()), std::string(8, 'X'));
    }
    std::vector<char> untouched(4, 'X');
    control->GetText(untouched.data(), 0);
    EXPECT_EQ(std::string(untouched.begin(), untouched.end()), "XXXX");
    ReleaseICustEdit(control);
    EXPECT_EQ(OpenControlInterfaces(), 0);
}

TEST(StandinControlsTest, InterfacesAreGivenOnlyForTheirOwnClass) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 1, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 2, 80, 10);
    HWND swatch = parent.Make("ColorSwatch", 3, 100, 40);
    HWND plain = parent.Make("EDIT", 4, 150, 40);
    for (HWND other : {spinner, swatch, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(GetICustEdit(other), nullptr);
    }
    for (HWND other : {edit, swatch, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(GetISpinner(other), nullptr);
    }
    for (HWND other : {edit, spinner, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(GetIColorSwatch(other, 0, "x"), nullptr);
    }
    // A class of the same name that another module registered for itself is not the host's.
    WNDCLASSA lookalike = {};
    lookalike.lpfnWndProc = DefWindowProcA;
    lookalike.hInstance = GetModuleHandleA(nullptr);
    lookalike.lpszClassName = "SpinnerControl";
    ASSERT_NE(RegisterClassA(&lookalike), 0);
    HWND impostor = parent.Make("SpinnerControl", 5, 200, 10);
    ASSERT_NE(impostor, nullptr);
    EXPECT_EQ(GetISpinner(impostor), nullptr);
    DestroyWindow(impostor);
    UnregisterClassA("SpinnerControl", GetModuleHandleA(nullptr));

    EXPECT_EQ(OpenControlInterfaces(), 0);
    ICustEdit* editControl = GetICustEdit(edit);
    ISpinnerControl* spinnerControl = GetISpinner(spinner);
    IColorSwatch* swatchControl = GetIColorSwatch(swatch, 0x123456, "Pick");
    EXPECT_EQ(OpenControlInterfaces(), 3);
    EXPECT_EQ(swatchControl->GetColor(), 0x123456u);
    ReleaseICustEdit(editControl);
    ReleaseISpinner(spinnerControl);
    ReleaseIColorSwatch(swatchControl);
    EXPECT_EQ(OpenControlInterfaces(), 0);
}

TEST(StandinControlsTest, SpinnerStepsWithinItsLimitsAndTellsItsParentOfEachChange) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 11, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 12, 72, 10);
    ISpinnerControl* control = GetISpinner(spinner);
    ASSERT_NE(control, nullptr);
    control->SetLimits(1, 5, 0);
    control->SetValue(150, 0);
    EXPECT_EQ(SpinnerValue(spinner), 5);
    control->SetLimits(1, 3, 0);
    EXPECT_EQ(SpinnerValue(spinner), 5);
    control->SetLimits(1, 3, 1);
    EXPECT_EQ(SpinnerValue(spinner), 3);
    control->SetLimits(1, 5, 0);
    control->LinkToEdit(edit, EDITTYPE_INT);
    EXPECT_TRUE(parent.notifications.empty());

    // Up from 3 to the limit 5 and one more press that changes nothing, then down twice.
    for (bool up : {true, true, true, false, false}) {
        ClickSpinner(spinner, up);
        HandlePostedInput();
    }
    EXPECT_EQ(WindowText(edit), "3");
    EXPECT_EQ(SpinnerValue(spinner), 3);
    ASSERT_EQ(parent.notifications.size(), 4u);
    for (const ControlParent::Notification& change : parent.notifications) {
        EXPECT_EQ(LOWORD(change.wParam), 12);
        EXPECT_EQ(change.lParam, reinterpret_cast<LPARAM>(spinner));
    }

    control->SetValue(4, 1);
    EXPECT_EQ(WindowText(edit), "4");
    EXPECT_EQ(parent.notifications.size(), 5u);
    control->SetValue(2, 0);
    EXPECT_EQ(WindowText(edit), "2");
    EXPECT_EQ(parent.notifications.size(), 5u);
    ReleaseISpinner(control);
}

TEST(StandinControlsTest, SpinnerLinksOnlyToTheHostsEdit) {
    ControlParent parent;
    HWND plain = parent.Make("EDIT", 21, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 22, 72, 10);
    SetWindowTextA(plain, "untouched");
    ISpinnerControl* control = GetISpinner(spinner);
    control->SetLimits(0, 10, 0);
    control->SetValue(5, 0);
    control->LinkToEdit(plain, EDITTYPE_INT);
    ClickSpinner(spinner, true);
    HandlePostedInput();
    EXPECT_EQ(SpinnerValue(spinner), 6);
    EXPECT_EQ(WindowText(plain), "untouched");
    ReleaseISpinner(control);
}

struct Choice {
    const char* what;
    bool confirm;
    COLORREF after;
};

// The chooser opens on the swatch's colour with the swatch's title; its OK sets the colour.
const Choice CHOICES[] = {{"OK", true, 0x336699}, {"Cancel", false, 0x0000FF}};

TEST(StandinControlsTest, SwatchClickLetsTheUserChooseAColour) {
    for (const Choice& choice : CHOICES) {
        SCOPED_TRACE(choice.what);
        ControlParent parent;
        HWND swatch = parent.Make("ColorSwatch", 31, 10, 60);
        IColorSwatch* control = GetIColorSwatch(swatch, 0x0000FF, "Marker Colour");
        HWND chooser = nullptr;
        DialogScript script;
        script.Then(WaitFor("Marker Colour", chooser)).Do([&] {
            EXPECT_EQ(ItemText(chooser, CHOOSER_RED), "255");
            EXPECT_EQ(ItemText(chooser, CHOOSER_GREEN), "0");
            EXPECT_EQ(ItemText(chooser, CHOOSER_BLUE), "0");
            TypeInto(GetDlgItem(chooser, CHOOSER_RED), "153");
            TypeInto(GetDlgItem(chooser, CHOOSER_GREEN), "102");
            TypeInto(GetDlgItem(chooser, CHOOSER_BLUE), "51");
        });
        script.Do([&] { Click(GetDlgItem(chooser, choice.confirm ? IDOK : IDCANCEL)); });
        script.Run([&] {
            Click(swatch);
            HandlePostedInput();
            return INT_PTR{0};
        });
        EXPECT_TRUE(script.Completed()) << script.Problem();
        EXPECT_EQ(control->GetColor(), choice.after);
        EXPECT_EQ(SwatchColor(swatch), choice.after);
        ReleaseIColorSwatch(control);
    }
}

TEST(StandinControlsTest, SpaceOnTheSwatchOpensTheChooserToo) {
    ControlParent parent;
    HWND swatch = parent.Make("ColorSwatch", 41, 10, 60);
    IColorSwatch* control = GetIColorSwatch(swatch, 0x00FF00, "Keyboard");
    HWND chooser = nullptr;
    DialogScript script;
    script.Then(WaitFor("Keyboard", chooser)).Do([&] {
        EXPECT_EQ(ItemText(chooser, CHOOSER_GREEN), "255");
        PressKey(GetDlgItem(chooser, IDOK), VK_RETURN);
    });
    script.Run([&] {
        SetFocus(swatch);
        PressKey(swatch, VK_SPACE);
        HandlePostedInput();
        return INT_PTR{0};
    });
    EXPECT_TRUE(script.Completed()) << script.Problem();
    EXPECT_EQ(control->GetColor(), 0x00FF00u);
    ReleaseIColorSwatch(control);
}

TEST(StandinControlsTest, CenterWindowPlacesAWindowOverAnother) {
    HostWindow host;
    HWND popup = CreateWindowExA(0, "STATIC", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                 host.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_TRUE(CenterWindow(popup, host.Window()));
    EXPECT_EQ(WindowCentre(popup).x, WindowCentre(host.Window()).x);
    EXPECT_EQ(WindowCentre(popup).y, WindowCentre(host.Window()).y);

    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20,
                                 host.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_TRUE(CenterWindow(child, popup));
    EXPECT_EQ(WindowCentre(child).x, WindowCentre(popup).x);
    EXPECT_EQ(WindowCentre(child).y, WindowCentre(popup).y);

    EXPECT_FALSE(CenterWindow(nullptr, host.Window()));
    DestroyWindow(popup);
}

} // namespace
