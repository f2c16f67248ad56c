#pragma once

// The host's five libraries, each named by the functions it implements. A plug-in imports
// them; the stand-in host builds each library itself and defines its *_LIBRARY_BUILD.
#ifdef CORE_LIBRARY_BUILD
#define CORE_API __declspec(dllexport)
#else
#define CORE_API __declspec(dllimport)
#endif

#ifdef GEOM_LIBRARY_BUILD
#define GEOM_API __declspec(dllexport)
#else
#define GEOM_API __declspec(dllimport)
#endif

#ifdef UTIL_LIBRARY_BUILD
#define UTIL_API __declspec(dllexport)
#else
#define UTIL_API __declspec(dllimport)
#endif

#ifdef BMM_LIBRARY_BUILD
#define BMM_API __declspec(dllexport)
#else
#define BMM_API __declspec(dllimport)
#endif

#ifdef FLT_LIBRARY_BUILD
#define FLT_API __declspec(dllexport)
#else
#define FLT_API __declspec(dllimport)
#endif
