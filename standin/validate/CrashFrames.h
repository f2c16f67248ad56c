#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "standin/CrashStack.h"

// A crash's stack as a check's child reports it, one line per frame under its crash line,
// innermost first, its fields separated by tabs as the other lines' are:
//   frame scan 0x00001185 0x00000165 CrashInRender.flt LibClassDesc
// how the frame was found (fault, frame-pointer or scan), its offset in the module (its
// address outside every module), its distance from the nearest export, the module's file name
// and the export's name, either of them empty.

// The child's side: walks the stack at the fault and writes its lines, without allocating.
void ReportCrashStack(const CONTEXT& context);

// The validator's side: the frame of a frame line's text (what follows "frame "); false for
// a text of another form.
bool ReadFrameLine(const std::string& text, StackFrame& frame);

// "fault", "frame-pointer" or "scan": how a frame was found, as a frame line and the JSON
// report name it.
const char* FrameFoundName(FrameFound found);
// "CrashInRender.flt+0x1185 (LibClassDesc+0x165)", or the address outside every module.
std::string FrameText(const StackFrame& frame);

// The report's lines for a crash's frames, one each, to go under its result line:
//   "       #1 CrashInRender.flt+0x1185 (LibClassDesc+0x165), found by scanning the stack"
std::vector<std::string> StackReportLines(const std::vector<StackFrame>& stack);
