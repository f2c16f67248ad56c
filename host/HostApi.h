#pragma once

// Everything the host implements is imported from its library; the stand-in host builds
// that library itself and exports the same names.
#ifdef HOST_LIBRARY_BUILD
#define HOST_API __declspec(dllexport)
#else
#define HOST_API __declspec(dllimport)
#endif
