#pragma once

#include "validate/CheckContext.h"
#include "validate/PeFile.h"

// ImageFilter's vtable as the module's filters hold it, against the one the host's own
// flt.dll exports (Microsoft's compiler exports the vtable of an exported class): at each slot
// that a filter keeps from the host, through an import of flt.dll, the host's vtable must hold
// the function imported. This is where our declaration order of ImageFilter's operations meets
// the host's. A finding for each slot that differs; a note otherwise.
void CompareFilterVtables(const PeFile& module, CheckContext& context);
