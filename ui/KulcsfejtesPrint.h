#pragma once
// The key-recovery window's pages on paper: the headline and any warning, then the page's own lead,
// charts and tables, every table whole. The columns page prints each column's two charts with its
// key letter and shift as the rows show them.

class PrintedPages;

namespace Ui {
class TKulcsfejtesForm;
}

// Writes page `page` of the window as it stands; the columns page has `columns` rows.
void writeKulcsfejtesPage(PrintedPages& document, const Ui::TKulcsfejtesForm& ui, int page, int columns);
