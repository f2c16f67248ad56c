// Symbols the compiler expects a C++ run time to provide.
#include <stdlib.h>

extern "C" {

// Marks an image that uses floating point; the value does not matter.
int _fltused = 0;

// Reached only through a call of a pure virtual function during construction or destruction.
int __cdecl _purecall() {
    abort();
}
}
