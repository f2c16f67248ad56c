// The entry point of our Microsoft-ABI DLLs: the static initialisers first, then DllMain,
// as a C++ run time's start-up would. The compiler lists the initialisers in .CRT$XCU; the
// linker sorts the .CRT$XC* sections by name, so XCA and XCZ mark the ends.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

using Initialiser = void(__cdecl*)();

#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) const Initialiser firstInitialiser = nullptr;
__declspec(allocate(".CRT$XCZ")) const Initialiser lastInitialiser = nullptr;

// The statics stay constructed for the image's lifetime, also when the loader attaches it
// again after a detach.
bool initialised = false;

void RunInitialisers() {
    for (const Initialiser* at = &firstInitialiser + 1; at < &lastInitialiser; ++at) {
        if (*at != nullptr) {
            (*at)();
        }
    }
}

} // namespace

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH && !initialised) {
        initialised = true;
        RunInitialisers();
    }
    return DllMain(instance, reason, reserved);
}
