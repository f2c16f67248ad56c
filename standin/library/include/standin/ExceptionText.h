#pragma once

#include <cstddef>
#include <windows.h>

// What the host program and the validator say of an exception that reached no handler.

// "access violation" for 0xC0000005, and so on; "exception" for a code without a name.
const char* ExceptionName(DWORD code);

// "0xC0000005 (access violation, writing 0x00000000 in X.flt+0x1168)": the code and its name,
// what was done where for an access violation, and the module and offset of the code that
// raised it. Written into text without allocating, for a crash handler.
void DescribeException(const EXCEPTION_RECORD& record, char* text, std::size_t size);
