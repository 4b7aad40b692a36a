#include "ui/toolkit/StringGrid.h"

#include "ui/toolkit/Cp1250Text.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace {

QTableWidgetItem* newHeaderItem() {
    auto* item = new QTableWidgetItem(QString());
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

TitleStyle TGridColumn::titleStyle() const {
    const QFont font = m_grid->horizontalHeaderItem(m_column - 1)->font();
    return font.bold() && font.italic() ? TitleStyle::BoldItalic : TitleStyle::Plain;
}

void TGridColumn::setTitleStyle(TitleStyle style) {
    QTableWidgetItem* title = m_grid->horizontalHeaderItem(m_column - 1);
    QFont font = title->font();
    font.setBold(style == TitleStyle::BoldItalic);
    font.setItalic(style == TitleStyle::BoldItalic);
    title->setFont(font);
}

void TGridColumn::setTitleFont(const QFont& font, const QColor& colour) {
    QTableWidgetItem* title = m_grid->horizontalHeaderItem(m_column - 1);
    title->setFont(font);
    title->setForeground(colour);
    title->setTextAlignment(Qt::AlignCenter);
}

void TGridColumn::setCellFont(const QFont& font, const QColor& colour, Qt::Alignment alignment) {
    TStringGrid::ColumnFormat& format = m_grid->m_columnFormats[m_column];
    format = {true, font, colour, alignment};
    for (int row = 1; row < m_grid->gridRowCount(); ++row)
        m_grid->applyColumnFormat(m_grid->ensureItem(m_column, row), m_column);
}

int TGridColumns::count() const {
    return m_grid->colCount() - 1;
}

TGridColumn TGridColumns::items(int index) const {
    if (index < 0 || index >= count())
        ThrowListIndexError(index);
    return TGridColumn(m_grid, index + 1);
}

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setCornerButtonEnabled(false);
    setWordWrap(false);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setHighlightSections(false);
        header->setSectionsMovable(false);
        header->setSectionsClickable(true);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->viewport()->installEventFilter(this);
        // A press on a header cell only focuses the grid; it selects no row or column.
        disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
        disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    }
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setFixedHeight(18);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(64);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit headerClick(true, section + 1); });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit headerClick(false, section + 1); });

    m_cornerButton = findChild<QAbstractButton*>();
    if (m_cornerButton)
        m_cornerButton->installEventFilter(this);

    setColCount(5);
    setGridRowCount(5);
}

TStringGrid::~TStringGrid() {
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->viewport()->removeEventFilter(this);
    if (m_cornerButton)
        m_cornerButton->removeEventFilter(this);
}

void TStringGrid::setColCount(int count) {
    const int old = columnCount();
    setColumnCount(count - 1);
    for (int c = old; c < count - 1; ++c)
        setHorizontalHeaderItem(c, newHeaderItem());
    m_columnFormats.resize(static_cast<std::size_t>(count));
}

void TStringGrid::setGridRowCount(int count) {
    const int old = rowCount();
    setRowCount(count - 1);
    // An empty header item per row, so the fixed column shows no row numbers.
    for (int r = old; r < count - 1; ++r) {
        auto* item = newHeaderItem();
        item->setForeground(m_fontColor);
        setVerticalHeaderItem(r, item);
        for (int c = 1; c < colCount(); ++c)
            if (m_columnFormats[c].set)
                applyColumnFormat(ensureItem(c, r + 1), c);
    }
}

QString TStringGrid::colWidths() const {
    QStringList widths{QString::number(verticalHeader()->width())};
    for (int c = 0; c < columnCount(); ++c)
        widths << QString::number(columnWidth(c));
    return widths.join(QLatin1Char(','));
}

void TStringGrid::setColWidths(const QString& widths) {
    const QStringList parts = widths.split(QLatin1Char(','));
    for (int i = 0; i < parts.size() && i < colCount(); ++i) {
        const int width = parts[i].trimmed().toInt();
        if (i == 0)
            verticalHeader()->setFixedWidth(width);
        else
            setColumnWidth(i - 1, width);
    }
}

void TStringGrid::setFontColor(const QColor& colour) {
    m_fontColor = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
    for (int r = 0; r < rowCount(); ++r)
        verticalHeaderItem(r)->setForeground(colour);
}

QTableWidgetItem* TStringGrid::itemAt(int column, int row) const {
    return item(row - 1, column - 1);
}

QTableWidgetItem* TStringGrid::ensureItem(int column, int row) {
    QTableWidgetItem* cellItem = itemAt(column, row);
    if (!cellItem) {
        cellItem = new QTableWidgetItem;
        applyColumnFormat(cellItem, column);
        setItem(row - 1, column - 1, cellItem);
    }
    return cellItem;
}

void TStringGrid::applyColumnFormat(QTableWidgetItem* cellItem, int column) const {
    const ColumnFormat& format = m_columnFormats[static_cast<std::size_t>(column)];
    if (!format.set)
        return;
    cellItem->setFont(format.font);
    cellItem->setForeground(format.colour);
    cellItem->setTextAlignment(format.alignment);
}

std::string TStringGrid::cell(int column, int row) const {
    if (column < 0 || column >= colCount() || row < 0 || row >= gridRowCount())
        throw EListError("Grid index out of range");
    if (column == 0 && row == 0)
        return qStringToCp1250(m_corner);
    if (column == 0)
        return qStringToCp1250(verticalHeaderItem(row - 1)->text());
    if (row == 0)
        return qStringToCp1250(horizontalHeaderItem(column - 1)->text());
    const QTableWidgetItem* cellItem = itemAt(column, row);
    return cellItem ? qStringToCp1250(cellItem->text()) : std::string();
}

void TStringGrid::setCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= colCount() || row < 0 || row >= gridRowCount())
        throw EListError("Grid index out of range");
    const QString value = cp1250ToQString(text);
    if (column == 0 && row == 0) {
        m_corner = value;
        if (m_cornerButton)
            m_cornerButton->update();
    } else if (column == 0) {
        verticalHeaderItem(row - 1)->setText(value);
    } else if (row == 0) {
        horizontalHeaderItem(column - 1)->setText(value);
    } else {
        ensureItem(column, row)->setText(value);
    }
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cornerButton && event->type() == QEvent::Paint) {
        // The corner cell is drawn as a title cell with its text.
        QStylePainter painter(m_cornerButton);
        QStyleOptionHeader option;
        option.initFrom(m_cornerButton);
        option.state |= QStyle::State_Enabled;
        option.rect = m_cornerButton->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = m_corner;
        option.textAlignment = Qt::AlignCenter;
        option.palette.setColor(QPalette::ButtonText, m_fontColor);
        painter.setFont(font());
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport())) {
        // Like a press on any cell, a press on a header cell focuses the grid.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
    }
    return QTableWidget::eventFilter(watched, event);
}
