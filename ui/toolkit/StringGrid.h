#pragma once
// A string grid on a QTableWidget: a grid of text cells addressed by (column, row) from 0, whose
// first row and first column are fixed header cells (Qt's two headers; the corner cell is the
// corner button). Cells are not editable. A header click is reported as headerClick(IsColumn,
// index): a title cell of column c (1..) gives (true, c), a fixed cell of row r (1..) gives
// (false, r), the corner cell gives nothing; only a left press and release in the same section
// counts. Columns 1.. are reached through columns(): item i is column i + 1, and an item index
// out of range raises the list error "List index (i) out of bounds".

#include "core/ListError.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTableWidget>
#include <string>

class TStringGrid;

// The style of a column's title text.
enum class TitleStyle { Plain, BoldItalic };

// One non-fixed column: its title style, and the font and alignment of its cells.
class TGridColumn {
public:
    TGridColumn(TStringGrid* grid, int column) : m_grid(grid), m_column(column) {}

    TitleStyle titleStyle() const;
    void setTitleStyle(TitleStyle style);

    void setTitleFont(const QFont& font, const QColor& colour);
    void setCellFont(const QFont& font, const QColor& colour, Qt::Alignment alignment);

private:
    TStringGrid* m_grid;
    int m_column; // grid column, 1..
};

class TGridColumns {
public:
    explicit TGridColumns(TStringGrid* grid) : m_grid(grid) {}
    int count() const;
    // Item `index` is grid column index + 1; throws EListError outside 0..count() - 1.
    TGridColumn items(int index) const;

private:
    TStringGrid* m_grid;
};

class TStringGrid final : public QTableWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TStringGrid)
    Q_PROPERTY(int colCount READ colCount WRITE setColCount)
    Q_PROPERTY(int gridRowCount READ gridRowCount WRITE setGridRowCount)
    Q_PROPERTY(QString colWidths READ colWidths WRITE setColWidths)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Grid size, the fixed row and column included.
    int colCount() const { return columnCount() + 1; }
    void setColCount(int count);
    int gridRowCount() const { return rowCount() + 1; }
    void setGridRowCount(int count);

    // Widths of all columns, the fixed one first, as "21,64,64,72".
    QString colWidths() const;
    void setColWidths(const QString& widths);

    // The colour of the grid font: the fixed column's letters and any cell without its own.
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor& colour);

    // Cell texts in Windows-1250 bytes; (0, 0) is the corner cell.
    std::string cell(int column, int row) const;
    void setCell(int column, int row, const std::string& text);

    TGridColumns columns() { return TGridColumns(this); }

signals:
    void headerClick(bool IsColumn, int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGridColumn;
    QTableWidgetItem* itemAt(int column, int row) const;
    QTableWidgetItem* ensureItem(int column, int row);
    void applyColumnFormat(QTableWidgetItem* item, int column) const;

    struct ColumnFormat {
        bool set = false;
        QFont font;
        QColor colour;
        Qt::Alignment alignment;
    };
    std::vector<ColumnFormat> m_columnFormats; // by grid column
    QString m_corner;
    QColor m_fontColor = Qt::black;
    class QAbstractButton* m_cornerButton = nullptr;
};
