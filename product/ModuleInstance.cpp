/*
 * Defines the handle that DllMain writes and the dialogs read.
 */
#include "product/ModuleInstance.h"

HINSTANCE moduleInstance = nullptr;
