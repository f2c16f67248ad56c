#pragma once

#include <string>

// From now on, a crash ends the program with one line on the error output. In a call into a
// plug-in (a PluginCall) the line names the module's file, the exception and where it
// happened, the operation, and how to check the module:
//   standin-host render: the plug-in C:\p\X.flt crashed with 0xC0000005 (access violation,
//   writing 0x00000000 in X.flt+0x1168) during Render of filters[0] (X) on frame 12; check
//   it with standin-host validate "C:\p\X.flt"
// and the exit code is EXIT_PLUGIN_CRASHED. Where the crash is in another module that the
// plug-in called (a host library's PutPixels, say), the line also names the plug-in's call,
// found on the stack: "(... in bmm.dll+0x10C0), called from X.flt+0x1035 (Render+0x35), during
// Render of ...". The whole stack is validate's to show; this stays one line. Outside one it is the
// program's own crash, and the exit code is the exception's, as the system gives it. A module that
// destroys the stack leaves no handler to run: the process ends without a word.
void ReportPluginCrashes(const std::string& program);
