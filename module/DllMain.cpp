/*
 * Records the module's instance at process attach, registers the control classes behind a flag,
 * and resets both at process detach.
 */
#include <windows.h>
#include <commctrl.h>

#include "CustomControls.h"
#include "product/ModuleInstance.h"

namespace {
BOOL controlsInitialised = FALSE;
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        // A second attach without a detach would record another instance under the first.
        if (moduleInstance != nullptr) {
            // FALSE at process attach makes the loader fail the load.
            return FALSE;
        }
        moduleInstance = instance;
        if (!controlsInitialised) {
            controlsInitialised = TRUE;
            InitCustomControls(moduleInstance);
            InitCommonControls();
        }
        return TRUE;
    case DLL_PROCESS_DETACH:
        moduleInstance = nullptr;
        controlsInitialised = FALSE;
        return TRUE;
    default:
        // Thread attach and detach arrive here and need no work.
        return TRUE;
    }
}
