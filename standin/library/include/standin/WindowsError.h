#pragma once

#include <string>
#include <windows.h>

// "Windows error 193: Bad EXE format for C:\x.flt": the number for a search, the system's words
// for a person, with subject (the file or whatever else the failed call acted on) put in where
// the words leave a place for it.
std::string WindowsErrorText(DWORD code, const std::string& subject);

// The same for a call that opened or loaded the file path, except that a folder standing there
// is called a folder: the system's words for that would fit a missing file or a refusal.
std::string FileErrorText(DWORD code, const std::string& path);
// And for a call that read the folder path: a file standing there is called a file.
std::string FolderErrorText(DWORD code, const std::string& path);
