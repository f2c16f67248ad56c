// The stand-in's control interfaces as TRNL.FLT reaches them: not through the bridge's C
// functions but by the slots of the host's interface classes, numbered here from the host's
// declaration order. A slot out of place runs another operation, or this one with its
// arguments misread, and the control shows it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ControlParent.h"
#include "CustomControls.h"
#include "UserInput.h"
#include "bridge/HostBridge.h"
#include "tests/support/VtableSlots.h"

namespace {

constexpr COLORREF SWATCH_COLOR = 0x123456;

// A row of the three controls with an interface on each; the spinner is linked to nothing.
class Controls {
public:
    Controls()
        : edit(parent.Make("CustEdit", 1, 10, 60)),
          spinner(parent.Make("SpinnerControl", 2, 72, 10)),
          swatch(parent.Make("ColorSwatch", 3, 90, 40)), editInterface(BridgeGetICustEdit(edit)),
          spinnerInterface(BridgeGetISpinner(spinner)),
          swatchInterface(BridgeGetIColorSwatch(swatch, SWATCH_COLOR, "Slots")) {}
    ~Controls() {
        BridgeReleaseICustEdit(editInterface);
        BridgeReleaseISpinner(spinnerInterface);
        BridgeReleaseIColorSwatch(swatchInterface);
    }
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    bool Complete() const { return editInterface && spinnerInterface && swatchInterface; }

    // The spinner's value, the edit's text and how often the parent heard of a change.
    std::string Shown() const {
        return "value " + std::to_string(BridgeSpinnerValue(spinner)) + ", edit '" +
               WindowText(edit) + "', notified " + std::to_string(parent.notifications.size());
    }

    ControlParent parent;
    HWND edit;
    HWND spinner;
    HWND swatch;
    BridgeCustEdit* editInterface;
    BridgeSpinner* spinnerInterface;
    BridgeSwatch* swatchInterface;
};

struct SlotCase {
    std::size_t slot;
    const char* declared;
    // Calls the slot on fresh controls; what the controls show afterwards.
    std::function<std::string(Controls&)> call;
    std::string shown;
};

void RunSlotCases(const SlotCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const SlotCase& slotCase = cases[i];
        SCOPED_TRACE(std::to_string(slotCase.slot) + " " + slotCase.declared);
        Controls controls;
        ASSERT_TRUE(controls.Complete());
        EXPECT_EQ(slotCase.call(controls), slotCase.shown);
    }
}

const SlotCase CUST_EDIT_SLOTS[] = {
    {0, "GetText(char*, int)",
     [](Controls& c) {
         SetWindowTextA(c.edit, "57 pixels");
         char text[10];
         std::memset(text, 'X', sizeof text);
         CallSlot<void>(c.editInterface, 0, text, 6);
         return std::string(text, sizeof text);
     },
     std::string("57 pi\0XXXX", 10)},
    {1, "SetText(int)",
     [](Controls& c) {
         CallSlot<void>(c.editInterface, 1, -4321);
         return WindowText(c.edit);
     },
     "-4321"},
};

TEST(ControlSlotsTest, CustEditAsTheHostDeclaresIt) {
    RunSlotCases(CUST_EDIT_SLOTS, std::size(CUST_EDIT_SLOTS));
}

const SlotCase SPINNER_SLOTS[] = {
    {0, "SetValue(int, int)",
     [](Controls& c) {
         BridgeSpinnerSetLimits(c.spinnerInterface, 0, 100, 0);
         CallSlot<void>(c.spinnerInterface, 0, 42, 1);
         return c.Shown();
     },
     "value 42, edit '', notified 1"},
    {1, "SetLimits(int, int, int)",
     [](Controls& c) {
         BridgeSpinnerSetLimits(c.spinnerInterface, 0, 100, 0);
         BridgeSpinnerSetValue(c.spinnerInterface, 50, 0);
         CallSlot<void>(c.spinnerInterface, 1, 2, 7, 1);
         return c.Shown();
     },
     "value 7, edit '', notified 0"},
    {2, "LinkToEdit(HWND, int)",
     [](Controls& c) {
         BridgeSpinnerSetLimits(c.spinnerInterface, 0, 100, 0);
         CallSlot<void>(c.spinnerInterface, 2, c.edit, EDITTYPE_INT);
         BridgeSpinnerSetValue(c.spinnerInterface, 9, 0);
         return c.Shown();
     },
     "value 9, edit '9', notified 0"},
};

TEST(ControlSlotsTest, SpinnerAsTheHostDeclaresIt) {
    RunSlotCases(SPINNER_SLOTS, std::size(SPINNER_SLOTS));
}

const SlotCase SWATCH_SLOTS[] = {
    {0, "GetColor()",
     [](Controls& c) {
         char packed[16];
         std::snprintf(packed, sizeof packed, "%06lX",
                       static_cast<unsigned long>(CallSlot<COLORREF>(c.swatchInterface, 0)));
         return std::string(packed);
     },
     "123456"},
};

TEST(ControlSlotsTest, ColorSwatchAsTheHostDeclaresIt) {
    RunSlotCases(SWATCH_SLOTS, std::size(SWATCH_SLOTS));
}

} // namespace
