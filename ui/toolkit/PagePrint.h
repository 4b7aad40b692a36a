#pragma once
// Printing a window's page for worksheets: the button opens the system's print dialog (where a PDF
// file is one of the printers) and prints the page in front, titled with the window and the page,
// scaled to fit the sheet.

#include "ui/toolkit/TestSeam.h"

#include <functional>

class QAbstractButton;
class QPrinter;
class QTabWidget;

// "Nyomtatás..." on `button` prints the current page of `pages`.
void attachPagePrint(QAbstractButton* button, QTabWidget* pages);

// Draws the current page of `pages` on `printer`; false when the printer cannot be drawn on.
bool printPage(QTabWidget* pages, QPrinter& printer);

// While an answerer is set no dialog is shown: it sets up the printer (a PDF file, say) and returns
// whether to print.
struct PrintDialogSeam final : TestSeam<std::function<bool(QPrinter& printer)>> {};
