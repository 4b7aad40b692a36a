#pragma once
// Which window is active, made to happen now: the desktop would do it a moment later, and the
// offscreen platform and a bare X server not at all.

class QWidget;

// Makes the window the active one now, as a desktop would a moment later: the window that was
// active and its focused control get their deactivation and focus-out events before this returns.
void ActivateNow(QWidget* window);

// After a modal box or dialog closes, the window that was active below it becomes active again with
// its focus where it was, before the caller goes on. Nothing happens when another window took over.
void ReturnToWindow(QWidget* window);
