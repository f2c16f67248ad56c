#include "dialogs/ColorToRGB.h"
#include "dialogs/SizeFromText.h"
#include "dialogs/resource.h"
#include "filter/MarkerFilter.h"

constexpr int SIZE_LOWEST = 1;
constexpr int SIZE_HIGHEST = 100;
constexpr int SIZE_TEXT_LENGTH = 260;

// A control whose interface the host could not give is left out; the dialog works with the
// others.
int MarkerFilter::SetUpControls(HWND dialog) {
    sizeEdit = GetICustEdit(GetDlgItem(dialog, IDC_SIZE_EDIT));
    if (sizeEdit != nullptr) {
        sizeEdit->SetText(settings.size);
    }
    sizeSpinner = GetISpinner(GetDlgItem(dialog, IDC_SIZE_SPINNER));
    if (sizeSpinner != nullptr) {
        sizeSpinner->SetLimits(SIZE_LOWEST, SIZE_HIGHEST, 0);
        sizeSpinner->SetValue(settings.size, 0);
        sizeSpinner->LinkToEdit(GetDlgItem(dialog, IDC_SIZE_EDIT), EDITTYPE_INT);
    }
    colorSwatch = GetIColorSwatch(GetDlgItem(dialog, IDC_COLOR_SWATCH), ColorToRGB(settings.color),
                                  "Select Color");
    return 1;
}

// What could not be read keeps the value the block already holds.
int MarkerFilter::ReadBackControls(HWND) {
    if (sizeEdit != nullptr) {
        char text[SIZE_TEXT_LENGTH] = {};
        sizeEdit->GetText(text, SIZE_TEXT_LENGTH);
        // Even a host that left the text unterminated cannot make the reading run past it.
        text[SIZE_TEXT_LENGTH - 1] = '\0';
        settings.size = SizeFromText(text);
    }
    if (colorSwatch != nullptr) {
        settings.color = Color(static_cast<DWORD>(colorSwatch->GetColor()));
    }
    return 1;
}
