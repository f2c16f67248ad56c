// The control dialog's two conversions, compiled from the module's own sources with the
// module's compiler and flags, exported so that their tables can be tested directly.
#include <windows.h>

#include <cstdint>

#include "Color.h"
#include "dialogs/ColorToRGB.h"
#include "dialogs/SizeFromText.h"

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}

__declspec(dllexport) std::int32_t RoutineSizeFromText(const char* text) {
    return SizeFromText(text);
}

__declspec(dllexport) std::uint32_t RoutineColorToRGB(float r, float g, float b) {
    return ColorToRGB(Color(r, g, b));
}
}
