#pragma once

#include <windows.h>

// The plug-in's own module, recorded at process attach; its dialogs load their templates
// from it. Null before the first attach and after detach.
extern HINSTANCE moduleInstance;
