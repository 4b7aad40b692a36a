#pragma once
// Every message box of the program goes through here, so tests can script the answers.
// Texts are Windows-1250 bytes; boxes are titled with the program's title, the running executable's
// file name without its extension ("titkositas").

#include <functional>
#include <string>

#include "ui/toolkit/TestSeam.h"

class QString;

// A modal box with an information icon and one button "&OK".
void ShowMessage(const std::string& text);

// The top-level error report for an error that escaped a command: the message (with a full stop
// added when it is not empty and does not end with one), CR CR "Press Ok to ignore." CR
// "Press Cancel to stop the program.", an error icon, buttons "&OK" and "Cancel".
// Returns after "&OK"; any other answer ends the program at once.
void ReportError(const std::string& message);
// The same report for a message held as Unicode text (one that names a file of the file system,
// whose name need not fit Windows-1250).
void ReportErrorText(const QString& message);

struct ShownMessageBox {
    enum Kind { Message, ErrorReport } kind;
    std::string text; // as shown (Windows-1250), the error report's full text included
};
// While an answerer is set no box is shown: each box is passed to it instead, and for an error
// report its result stands for the button (true: "&OK", false: "Cancel").
struct MessageBoxSeam final : TestSeam<std::function<bool(const ShownMessageBox&)>> {
    using Box = ShownMessageBox;
};
