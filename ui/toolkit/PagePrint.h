#pragma once
// Printing a window's page for worksheets: the button opens the system's print dialog (where a PDF
// file is one of the printers) and prints the page in front as a document drawn for paper, titled
// with the window and the page: the window writes the page's texts, charts and tables into it.

#include "ui/toolkit/TestSeam.h"

#include <functional>

class PrintedPages;
class QAbstractButton;
class QPrinter;
class QTabWidget;

// Writes page `page` of the window into the document.
using PageWriter = std::function<void(PrintedPages& document, int page)>;

// "Nyomtatás..." on `button` prints the current page of `pages` as `write` writes it.
void attachPagePrint(QAbstractButton* button, QTabWidget* pages, PageWriter write);

// Prints the current page of `pages` on `printer`; false when the printer cannot be drawn on or
// refused a page.
bool printPage(QTabWidget* pages, QPrinter& printer, const PageWriter& write);

// While an answerer is set no dialog is shown: it sets up the printer (a PDF file, say) and returns
// whether to print.
struct PrintDialogSeam final : TestSeam<std::function<bool(QPrinter& printer)>> {};
