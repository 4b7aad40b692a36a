#pragma once
// Tables for worksheets: Ctrl+C and the context menu's "Másolás" put the selection on the clipboard
// as tab-separated text with the table's titles, so it pastes into a spreadsheet as cells; Ctrl+A
// and "Mind kijelölése" select the whole table.

#include <QString>

class QAbstractItemView;

// Adds copying and selecting all to `table`; a table that selected one cell at most now selects any.
void attachTableCopy(QAbstractItemView* table);

// The selection's bounding rectangle, one line per row, cells separated by tabs; the column titles
// first and the row titles in front when the table shows them. Empty without a selection.
QString selectionAsText(const QAbstractItemView* table);
