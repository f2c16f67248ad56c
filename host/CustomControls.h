#pragma once

#include <windows.h>

#include "HostApi.h"

// Edit type code for a spinner's linked edit that holds an integer.
constexpr int EDITTYPE_INT = 3;

// The spinner's notification to its dialog that its value changed.
constexpr UINT SPINNER_CHANGED = WM_USER + 600;

class ICustEdit {
public:
    // Always terminated; never writes past length bytes.
    virtual void GetText(char* text, int length) = 0;
    virtual void SetText(int value) = 0;

protected:
    ~ICustEdit() = default;
};

class ISpinnerControl {
public:
    virtual void SetValue(int value, int notify) = 0;
    virtual void SetLimits(int low, int high, int limitCurrent) = 0;
    virtual void LinkToEdit(HWND edit, int editType) = 0;

protected:
    ~ISpinnerControl() = default;
};

class IColorSwatch {
public:
    // Packed word: red bits 0-7, green 8-15, blue 16-23.
    virtual COLORREF GetColor() = 0;

protected:
    ~IColorSwatch() = default;
};

// Registers the window classes "CustEdit", "SpinnerControl" and "ColorSwatch".
CORE_API void InitCustomControls(HINSTANCE module);
CORE_API BOOL CenterWindow(HWND window, HWND parent);

CORE_API ICustEdit* GetICustEdit(HWND window);
CORE_API void ReleaseICustEdit(ICustEdit* edit);
CORE_API ISpinnerControl* GetISpinner(HWND window);
CORE_API void ReleaseISpinner(ISpinnerControl* spinner);
CORE_API IColorSwatch* GetIColorSwatch(HWND window, COLORREF color, const char* title);
CORE_API void ReleaseIColorSwatch(IColorSwatch* swatch);
