#pragma once
// Program start: the windows are created in their order into their instance variables, the main
// window first (the only one shown); then the event loop runs until the main window closes.

// Creates FoForm, TajekoztatoForm and KiertekelesForm, in this order, then the key-recovery window
// KulcsfejtesForm; all but the first hidden. Needs the application object; runs no event loop, so
// tests build the windows as the program does.
void CreateWindows();
// Deletes the windows, the last created first, and clears their instance variables.
void DestroyWindows();

// The whole program: application object, fonts, windows, event loop.
int RunProgram(int argc, char** argv);
