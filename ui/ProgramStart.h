#pragma once
// Program start: the application object with the program's identity, then the windows, created in
// their order into their instance variables, the main window first (the only one shown); then the
// event loop runs until the main window closes.

#include <memory>

#include "ui/toolkit/Application.h"

// The program's name as the desktop, the version answer and the file system know it.
inline constexpr const char* kProgramName = "titkositas";

// The application object as every start of the windows makes it (the program, its screenshots, its
// window benchmark and its window tests): the program's name, organisation, version, desktop entry
// and icon, Qt's own texts in Hungarian, and the fonts the windows are designed for.
std::unique_ptr<TApplication> StartApplication(int& argc, char** argv);

// Creates FoForm, TajekoztatoForm and KiertekelesForm, in this order, then the key-recovery window
// KulcsfejtesForm; all but the first hidden. Needs the application object; runs no event loop, so
// tests build the windows as the program does.
void CreateWindows();
// Deletes the windows, the last created first, and clears their instance variables.
void DestroyWindows();

// The whole program: application object, windows, event loop. With the argument "--version" it
// prints the name and version and ends without opening a window (nor needing a display).
int RunProgram(int argc, char** argv);
