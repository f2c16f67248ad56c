#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A dialog template as the dialog service reads it (the DLGTEMPLATE form), taken apart.

// A class, text or menu of a template: a text, or a 16-bit ordinal (0xFFFF then the number).
struct NameOrOrdinal {
    std::string text;
    int ordinal = -1; // -1 when it is a text

    bool operator==(const NameOrOrdinal& other) const {
        return text == other.text && ordinal == other.ordinal;
    }
};

inline NameOrOrdinal Named(const std::string& text) {
    return {text, -1};
}
inline NameOrOrdinal Ordinal(int ordinal) {
    return {"", ordinal};
}

// Window classes are found by name without regard to case, and the resource compiler stores
// the class names of CONTROL statements in capitals.
inline bool SameWindowClass(const NameOrOrdinal& a, const NameOrOrdinal& b) {
    return a.ordinal == b.ordinal && a.text.size() == b.text.size() &&
           lstrcmpiA(a.text.c_str(), b.text.c_str()) == 0;
}

// The predefined classes that templates name by ordinal.
constexpr int BUTTON_CLASS = 0x0080;
constexpr int STATIC_CLASS = 0x0082;

struct ControlTemplate {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    int extraBytes = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD extendedStyle = 0;
    int x = 0, y = 0, width = 0, height = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string caption;
    int pointSize = 0;
    std::string typeface;
    std::vector<ControlTemplate> controls;
};

// False when the bytes end before the template does.
bool ReadDialogTemplate(const void* bytes, std::size_t size, DialogTemplate& dialog);
