#pragma once

// What standin.dll offers its tests and its program, beside the host declarations.
#ifdef STANDIN_LIBRARY_BUILD
#define STANDIN_API __declspec(dllexport)
#else
#define STANDIN_API __declspec(dllimport)
#endif
