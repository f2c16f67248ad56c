/*
 * Defines the module handle the dialogs load their templates from, null at first.
 */
#include "filter/ModuleInstance.h"

HINSTANCE moduleInstance = nullptr;
