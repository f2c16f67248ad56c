#pragma once

#include <string>
#include <windows.h>

// Everything the program says goes through here: UTF-8 bytes to a file or a pipe, UTF-16 to
// a console, so that names show intact either way.
enum class Channel { Out, Err };

void Say(Channel channel, const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
void SayText(Channel channel, const std::string& text);
// The same without allocating, for a crash handler, where the heap may be broken. A text too
// long for a console is cut short there.
void SayWithoutAllocating(Channel channel, const char* text);
// Zero while every write to the standard output went through; else the first write's error.
DWORD OutputFailure();
