/*
 * Exercises the host's edit, spinner and colour swatch controls, its window centring and its class
 * registration through the Bridge functions. A test creates controls by class name under a
 * ControlParent, takes their interfaces and drives them by calls or simulated input. Posted input
 * has no effect until HandlePostedInput runs, and the modal colour chooser is worked by a
 * DialogScript from inside that call. The count of open interfaces is shared by the whole program
 * and some tests expect it to be 0, so a test has to release each interface it takes.
 */
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControlDialogSteps.h"
#include "ControlParent.h"
#include "CustomControls.h"
#include "DialogScript.h"
#include "HostWindow.h"
#include "UserInput.h"
#include "bridge/HostBridge.h"

namespace {

// One read of the text 12345: the length passed, terminator included, and the text expected back.
// A length of 3 leaves room for two characters, 6 fits exactly, and 7 leaves a byte over.
struct TextRead {
    int length;
    const char* text; // what arrives in the buffer
};

// At most length - 1 characters and the terminating zero; nothing past length bytes.
const TextRead TEXT_READS[] = {{1, ""}, {3, "12"}, {6, "12345"}, {7, "12345"}, {260, "12345"}};

TEST(StandinControlsTest, CustEditReadsIntoTheGivenLengthAndShowsIntegers) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 1, 10, 60);
    BridgeCustEdit* control = BridgeGetICustEdit(edit);
    ASSERT_NE(control, nullptr);
    // Given an integer, the control shows it in decimal, sign included.
    BridgeCustEditSetText(control, -17);
    EXPECT_EQ(WindowText(edit), "-17");
    BridgeCustEditSetText(control, 12345);
    for (const TextRead& read : TEXT_READS) {
        SCOPED_TRACE(read.length);
        // Eight marker bytes follow the length that the control is told. For a length of 3 the
        // buffer has 11 bytes: the read may fill the first three with 12 and its terminator, and
        // the last eight must still be X.
        std::vector<char> buffer(read.length + 8, 'X');
        BridgeCustEditGetText(control, buffer.data(), read.length);
        EXPECT_STREQ(buffer.data(), read.text);
        EXPECT_EQ(std::string(buffer.begin() + read.length, buffer.end()), std::string(8, 'X'));
    }
    // With a length of 0 there is no room even for the terminator, so the first byte must stay as
    // it was too.
    std::vector<char> untouched(4, 'X');
    BridgeCustEditGetText(control, untouched.data(), 0);
    EXPECT_EQ(std::string(untouched.begin(), untouched.end()), "XXXX");
    BridgeReleaseICustEdit(control);
    EXPECT_EQ(BridgeOpenControlInterfaces(), 0);
}

TEST(StandinControlsTest, InterfacesAreGivenOnlyForTheirOwnClass) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 1, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 2, 80, 10);
    HWND swatch = parent.Make("ColorSwatch", 3, 100, 40);
    HWND plain = parent.Make("EDIT", 4, 150, 40);
    // The cast gives the null entry the type HWND, without which the braced list would have no
    // single element type.
    for (HWND other : {spinner, swatch, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(BridgeGetICustEdit(other), nullptr);
    }
    for (HWND other : {edit, swatch, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(BridgeGetISpinner(other), nullptr);
    }
    for (HWND other : {edit, spinner, plain, static_cast<HWND>(nullptr)}) {
        EXPECT_EQ(BridgeGetIColorSwatch(other, 0, "x"), nullptr);
    }
    // A class of the same name that another module registered for itself is not the host's.
    WNDCLASSA lookalike = {};
    // Registered without CS_GLOBALCLASS, so the class is private to the test program. Windows
    // looks among a module's own classes before the global ones, which lets the two share a name.
    lookalike.lpfnWndProc = DefWindowProcA;
    lookalike.hInstance = GetModuleHandleA(nullptr);
    lookalike.lpszClassName = "SpinnerControl";
    ASSERT_NE(RegisterClassA(&lookalike), 0);
    HWND impostor = parent.Make("SpinnerControl", 5, 200, 10);
    ASSERT_NE(impostor, nullptr);
    EXPECT_EQ(BridgeGetISpinner(impostor), nullptr);
    // The window has to go first, since a class with open windows cannot be unregistered. If the
    // class stayed, later tests could get the lookalike in place of the host's spinner.
    DestroyWindow(impostor);
    UnregisterClassA("SpinnerControl", GetModuleHandleA(nullptr));

    EXPECT_EQ(BridgeOpenControlInterfaces(), 0);
    BridgeCustEdit* editControl = BridgeGetICustEdit(edit);
    BridgeSpinner* spinnerControl = BridgeGetISpinner(spinner);
    BridgeSwatch* swatchControl = BridgeGetIColorSwatch(swatch, 0x123456, "Pick");
    // The three refusal loops and the lookalike left the count at 0, so a refused request opens
    // nothing; one interface of each kind now makes 3.
    EXPECT_EQ(BridgeOpenControlInterfaces(), 3);
    // The colour passed when the interface is taken becomes the swatch's colour.
    EXPECT_EQ(BridgeSwatchGetColor(swatchControl), 0x123456u);
    BridgeReleaseICustEdit(editControl);
    BridgeReleaseISpinner(spinnerControl);
    BridgeReleaseIColorSwatch(swatchControl);
    EXPECT_EQ(BridgeOpenControlInterfaces(), 0);
}

TEST(StandinControlsTest, SpinnerStepsWithinItsLimitsAndTellsItsParentOfEachChange) {
    ControlParent parent;
    HWND edit = parent.Make("CustEdit", 11, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 12, 72, 10);
    BridgeSpinner* control = BridgeGetISpinner(spinner);
    ASSERT_NE(control, nullptr);
    BridgeSpinnerSetLimits(control, 1, 5, 0);
    // 150 lies above the upper limit and is cut to 5.
    BridgeSpinnerSetValue(control, 150, 0);
    EXPECT_EQ(BridgeSpinnerValue(spinner), 5);
    // With 0 as the last argument, narrower limits leave the value alone, so 5 stays although the
    // limit is now 3. The same call with 1 pulls it down to 3.
    BridgeSpinnerSetLimits(control, 1, 3, 0);
    EXPECT_EQ(BridgeSpinnerValue(spinner), 5);
    BridgeSpinnerSetLimits(control, 1, 3, 1);
    EXPECT_EQ(BridgeSpinnerValue(spinner), 3);
    BridgeSpinnerSetLimits(control, 1, 5, 0);
    BridgeSpinnerLinkToEdit(control, edit, EDITTYPE_INT);
    // Neither the values set with 0, nor the changed limits, nor the link to the edit may notify
    // the parent. The count below therefore starts from nothing.
    EXPECT_TRUE(parent.notifications.empty());

    // Up from 3 to the limit 5 and one more press that changes nothing, then down twice.
    for (bool up : {true, true, true, false, false}) {
        // The value goes 3, 4, 5, 5, 4, 3. The third press meets the limit and changes nothing, so
        // five presses give four notifications.
        ClickSpinner(spinner, up);
        HandlePostedInput();
    }
    EXPECT_EQ(WindowText(edit), "3");
    EXPECT_EQ(BridgeSpinnerValue(spinner), 3);
    ASSERT_EQ(parent.notifications.size(), 4u);
    for (const ControlParent::Notification& change : parent.notifications) {
        // A notification names its sender twice: the control's id in the low word of wParam and
        // its window in lParam.
        EXPECT_EQ(LOWORD(change.wParam), 12);
        EXPECT_EQ(change.lParam, reinterpret_cast<LPARAM>(spinner));
    }

    // The last argument decides whether the parent hears of the change: 1 brings the fifth
    // notification, 0 adds none. The linked edit follows in both cases.
    BridgeSpinnerSetValue(control, 4, 1);
    EXPECT_EQ(WindowText(edit), "4");
    EXPECT_EQ(parent.notifications.size(), 5u);
    BridgeSpinnerSetValue(control, 2, 0);
    EXPECT_EQ(WindowText(edit), "2");
    EXPECT_EQ(parent.notifications.size(), 5u);
    BridgeReleaseISpinner(control);
}

TEST(StandinControlsTest, SpinnerLinksOnlyToTheHostsEdit) {
    ControlParent parent;
    HWND plain = parent.Make("EDIT", 21, 10, 60);
    HWND spinner = parent.Make("SpinnerControl", 22, 72, 10);
    SetWindowTextA(plain, "untouched");
    BridgeSpinner* control = BridgeGetISpinner(spinner);
    BridgeSpinnerSetLimits(control, 0, 10, 0);
    BridgeSpinnerSetValue(control, 5, 0);
    // A plain EDIT is not the host's own edit class, so the link has no effect: the spinner still
    // steps from 5 to 6, but the text stays.
    BridgeSpinnerLinkToEdit(control, plain, EDITTYPE_INT);
    ClickSpinner(spinner, true);
    HandlePostedInput();
    EXPECT_EQ(BridgeSpinnerValue(spinner), 6);
    EXPECT_EQ(WindowText(plain), "untouched");
    BridgeReleaseISpinner(control);
}

// How the chooser is closed and the colour the swatch should have afterwards. A COLORREF keeps red
// in its lowest byte, so 0x336699 is red 153, green 102 and blue 51, the numbers typed below,
// while 0x0000FF is the pure red it started with.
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
        // A new parent and swatch for each choice, so the colour confirmed in the first case
        // cannot reach the second.
        ControlParent parent;
        HWND swatch = parent.Make("ColorSwatch", 31, 10, 60);
        BridgeSwatch* control = BridgeGetIColorSwatch(swatch, 0x0000FF, "Marker Colour");
        HWND chooser = nullptr;
        DialogScript script;
        script.Then(WaitFor("Marker Colour", chooser)).Do([&] {
            EXPECT_EQ(ItemText(chooser, COLOR_RED), "255");
            EXPECT_EQ(ItemText(chooser, COLOR_GREEN), "0");
            EXPECT_EQ(ItemText(chooser, COLOR_BLUE), "0");
            TypeInto(GetDlgItem(chooser, COLOR_RED), "153");
            TypeInto(GetDlgItem(chooser, COLOR_GREEN), "102");
            TypeInto(GetDlgItem(chooser, COLOR_BLUE), "51");
        });
        script.Do([&] { Click(GetDlgItem(chooser, choice.confirm ? IDOK : IDCANCEL)); });
        // The click is handled inside HandlePostedInput, which does not return until the chooser
        // has closed. Run expects a result from what it calls, and the 0 is not looked at.
        script.Run([&] {
            Click(swatch);
            HandlePostedInput();
            return INT_PTR{0};
        });
        EXPECT_TRUE(script.Completed()) << script.Problem();
        EXPECT_EQ(BridgeSwatchGetColor(control), choice.after);
        // The colour is read through the interface and again from the window, and both have to
        // agree.
        EXPECT_EQ(BridgeSwatchColor(swatch), choice.after);
        BridgeReleaseIColorSwatch(control);
    }
}

TEST(StandinControlsTest, SpaceOnTheSwatchOpensTheChooserToo) {
    ControlParent parent;
    HWND swatch = parent.Make("ColorSwatch", 41, 10, 60);
    BridgeSwatch* control = BridgeGetIColorSwatch(swatch, 0x00FF00, "Keyboard");
    HWND chooser = nullptr;
    DialogScript script;
    script.Then(WaitFor("Keyboard", chooser)).Do([&] {
        EXPECT_EQ(ItemText(chooser, COLOR_GREEN), "255");
        // Enter on OK confirms the chooser with nothing typed, so the swatch must come out with
        // the green it went in with.
        PressKey(GetDlgItem(chooser, IDOK), VK_RETURN);
    });
    script.Run([&] {
        SetFocus(swatch);
        PressKey(swatch, VK_SPACE);
        HandlePostedInput();
        return INT_PTR{0};
    });
    EXPECT_TRUE(script.Completed()) << script.Problem();
    EXPECT_EQ(BridgeSwatchGetColor(control), 0x00FF00u);
    BridgeReleaseIColorSwatch(control);
}

TEST(StandinControlsTest, CenterWindowPlacesAWindowOverAnother) {
    HostWindow host;
    HWND popup = CreateWindowExA(0, "STATIC", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                 host.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_TRUE(BridgeCenterWindow(popup, host.Window()));
    EXPECT_EQ(WindowCentre(popup).x, WindowCentre(host.Window()).x);
    EXPECT_EQ(WindowCentre(popup).y, WindowCentre(host.Window()).y);

    // The child lies in the host window but is centred over the popup. A child is placed in its
    // parent's client coordinates, so the position has to be converted from the screen's.
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20,
                                 host.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_TRUE(BridgeCenterWindow(child, popup));
    EXPECT_EQ(WindowCentre(child).x, WindowCentre(popup).x);
    EXPECT_EQ(WindowCentre(child).y, WindowCentre(popup).y);

    EXPECT_FALSE(BridgeCenterWindow(nullptr, host.Window()));
    DestroyWindow(popup);
}

TEST(StandinControlsTest, EveryPreparationIsCountedAndTheClassesServeEveryModule) {
    // The count runs for the whole program and other tests may have raised it already, so only the
    // difference is checked. Both calls count, the one with a null instance included.
    const int before = BridgeCustomControlPreparations();
    BridgeInitCustomControls(GetModuleHandleA(nullptr));
    BridgeInitCustomControls(nullptr);
    EXPECT_EQ(BridgeCustomControlPreparations(), before + 2);
    // A plug-in's templates name the classes from another module than the host's library.
    ControlParent parent;
    for (const char* name : {"CustEdit", "SpinnerControl", "ColorSwatch"}) {
        SCOPED_TRACE(name);
        WNDCLASSA found = {};
        // The lookup is made for the test program, which did not register these classes; it
        // succeeds because CS_GLOBALCLASS opens them to the whole process.
        ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), name, &found));
        EXPECT_NE(found.style & CS_GLOBALCLASS, 0u);
        HWND control = parent.Make(name, 1, 10, 40);
        ASSERT_NE(control, nullptr);
        // GCLP_HMODULE names the module that registered the class, which shows that the control
        // made here is the host library's and not a local class of the same name.
        EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrA(control, GCLP_HMODULE)),
                  GetModuleHandleA("core.dll"));
        DestroyWindow(control);
    }
}

} // namespace
