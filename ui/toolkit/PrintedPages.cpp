#include "ui/toolkit/PrintedPages.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QChartView>
#include <QColor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Room around a table cell's text.
constexpr qreal CellPadding = 3;
// The screen's measure, which the widgets' painting and fonts are laid out in.
constexpr int DotsPerInch = 96;

QFont scaled(const QFont& font, qreal factor, bool bold) {
    QFont result = font;
    result.setPointSizeF(font.pointSizeF() * factor);
    result.setBold(bold);
    return result;
}

QString cellText(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

QString headerText(const QAbstractItemModel& model, int section, Qt::Orientation orientation) {
    return model.headerData(section, orientation, Qt::DisplayRole).toString();
}

std::optional<QBrush> brushOf(const QVariant& value) {
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QColor)
        return QBrush(value.value<QColor>());
    return value.value<QBrush>();
}

// A cell's or a header's own look on paper: its background, its colour, bold where it is bold.
struct CellLook {
    std::optional<QBrush> background;
    std::optional<QBrush> foreground;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

CellLook lookOf(const QVariant& background, const QVariant& foreground, const QVariant& font,
                const QVariant& alignment) {
    CellLook look;
    look.background = brushOf(background);
    look.foreground = brushOf(foreground);
    look.bold = font.isValid() && font.value<QFont>().bold();
    if (alignment.isValid())
        look.alignment = Qt::Alignment::fromInt(alignment.toInt());
    return look;
}

CellLook cellLook(const QAbstractItemModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    return lookOf(model.data(index, Qt::BackgroundRole), model.data(index, Qt::ForegroundRole),
                  model.data(index, Qt::FontRole), model.data(index, Qt::TextAlignmentRole));
}

CellLook headerLook(const QAbstractItemModel& model, int section, Qt::Orientation orientation) {
    CellLook look = lookOf(model.headerData(section, orientation, Qt::BackgroundRole),
                           model.headerData(section, orientation, Qt::ForegroundRole),
                           model.headerData(section, orientation, Qt::FontRole), {});
    if (!look.background)
        look.background = QBrush(QColor(235, 235, 235));
    look.alignment = orientation == Qt::Horizontal ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    return look;
}

} // namespace

QString printedCaption(QString caption) {
    // "&&" stands for an ampersand; a lone "&" marks the next letter.
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return caption.replace(mark, QStringLiteral("\\1"));
}

PrintedPages::PrintedPages(QPrinter& printer, const QFont& font) : m_printer(printer), m_font(font) {}

PrintedPages::~PrintedPages() {
    if (m_painter.isActive())
        m_painter.end();
}

bool PrintedPages::begin(const QString& title) {
    m_printer.setResolution(DotsPerInch);
    if (!m_painter.begin(&m_printer))
        return false;
    m_title = title;
    m_page = QRectF(QPointF(0, 0), m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size());
    m_bottom = m_page.height() - 2 * QFontMetricsF(scaled(m_font, 0.85, false), &m_printer).lineSpacing();
    m_pageNumber = 1;
    m_y = 0;
    writeText(title, scaled(m_font, 1.6, true));
    space(QFontMetricsF(m_font, &m_printer).lineSpacing() * 0.5);
    return true;
}

bool PrintedPages::end() {
    drawFooter();
    const bool ended = m_painter.end();
    return ended && !m_refused;
}

void PrintedPages::drawFooter() {
    const QFont footerFont = scaled(m_font, 0.85, false);
    m_painter.setFont(footerFont);
    m_painter.setPen(QColor(90, 90, 90));
    const QRectF foot(0, m_bottom, m_page.width(), m_page.height() - m_bottom);
    m_painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, m_title);
    m_painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%1. oldal").arg(m_pageNumber));
}

void PrintedPages::newPage() {
    drawFooter();
    if (!m_printer.newPage())
        m_refused = true;
    ++m_pageNumber;
    m_y = 0;
}

qreal PrintedPages::lineHeight() const {
    return QFontMetricsF(m_font, &m_printer).lineSpacing();
}

void PrintedPages::keepTogether(qreal height) {
    if (m_y > 0 && m_y + std::min(height, m_bottom) > m_bottom)
        newPage();
}

void PrintedPages::space(qreal height) {
    m_y += height;
}

QStringList PrintedPages::wrapped(const QString& text, const QFont& font, qreal width) const {
    if (text.isEmpty())
        return {QString()};
    QTextLayout layout(text, font, &m_printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

void PrintedPages::writeText(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font, &m_printer);
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        for (const QString& line : wrapped(paragraph, font, m_page.width())) {
            if (m_y + metrics.lineSpacing() > m_bottom) {
                newPage();
                m_painter.setFont(font);
                m_painter.setPen(Qt::black);
            }
            m_painter.drawText(QPointF(0, m_y + metrics.ascent()), line);
            m_y += metrics.lineSpacing();
        }
    }
}

void PrintedPages::heading(const QString& heading) {
    const QFont font = scaled(m_font, 1.2, true);
    const qreal line = QFontMetricsF(font, &m_printer).lineSpacing();
    // A heading never stands alone at the foot of a page.
    keepTogether(line * 4);
    space(line * 0.3);
    writeText(heading, font);
    space(line * 0.2);
}

void PrintedPages::paragraph(const QString& paragraph) {
    writeText(paragraph, m_font);
    space(QFontMetricsF(m_font, &m_printer).lineSpacing() * 0.5);
}

void PrintedPages::boldParagraph(const QString& paragraph) {
    QFont bold = m_font;
    bold.setBold(true);
    writeText(paragraph, bold);
    space(QFontMetricsF(m_font, &m_printer).lineSpacing() * 0.5);
}

void PrintedPages::lines(const QStringList& lines, const QFont& font) {
    for (const QString& line : lines)
        writeText(line, font);
    space(QFontMetricsF(m_font, &m_printer).lineSpacing() * 0.5);
}

void PrintedPages::drawing(qreal height, const std::function<void(QPainter& painter, const QRectF& box)>& draw) {
    height = std::min(height, m_bottom);
    keepTogether(height);
    const QRectF box(0, 0, m_page.width(), height);
    m_painter.save();
    m_painter.translate(0, m_y);
    m_painter.setClipRect(box);
    draw(m_painter, box);
    m_painter.restore();
    m_y += height;
    space(QFontMetricsF(m_font, &m_printer).lineSpacing() * 0.5);
}

void PrintedPages::chart(QChartView& view) {
    const QRectF source = view.sceneRect();
    if (source.isEmpty() || view.scene() == nullptr)
        return;
    const qreal height = std::min(m_page.width() * source.height() / source.width(), m_bottom / 2);
    drawing(height, [&](QPainter& painter, const QRectF& box) {
        view.scene()->render(&painter, box, source, Qt::KeepAspectRatio);
    });
}

namespace {

void drawCell(QPainter& painter, const QRectF& box, const QStringList& lines, const QFont& font, const CellLook& look) {
    if (look.background)
        painter.fillRect(box, *look.background);
    painter.setPen(QPen(QColor(160, 160, 160), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    QFont cellFont = font;
    cellFont.setBold(look.bold || font.bold());
    painter.setFont(cellFont);
    painter.setPen(look.foreground ? look.foreground->color() : QColor(Qt::black));
    const QRectF inside = box.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding);
    painter.drawText(inside, static_cast<int>(look.alignment.toInt()), lines.join(QLatin1Char('\n')));
}

} // namespace

void PrintedPages::table(const QAbstractItemModel& model) {
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    if (columns == 0)
        return;
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF metrics(m_font, &m_printer);
    const QFontMetricsF boldMetrics(bold, &m_printer);

    // Each column as wide as its widest text; too wide a table gives its wide columns' room to wrapping.
    std::vector<qreal> widths(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        qreal widest = boldMetrics.horizontalAdvance(headerText(model, c, Qt::Horizontal));
        for (int r = 0; r < rows; ++r)
            widest = std::max(widest, metrics.horizontalAdvance(cellText(model, r, c)));
        widths[static_cast<std::size_t>(c)] = std::ceil(widest) + 2 * CellPadding + 1;
    }
    qreal total = 0;
    for (const qreal width : widths)
        total += width;
    if (total > m_page.width()) {
        const qreal fair = m_page.width() / columns;
        qreal narrow = 0;
        qreal wide = 0;
        for (const qreal width : widths)
            (width <= fair ? narrow : wide) += width;
        for (qreal& width : widths)
            if (width > fair)
                width = (m_page.width() - narrow) * width / wide;
    }

    // A row's cells broken into the lines their columns leave room for.
    const auto rowLines = [&](const auto& textOf, const QFont& font) {
        std::vector<QStringList> lines;
        lines.reserve(widths.size());
        for (int c = 0; c < columns; ++c)
            lines.push_back(wrapped(textOf(c), font, widths[static_cast<std::size_t>(c)] - 2 * CellPadding));
        return lines;
    };
    const auto heightOf = [&](const std::vector<QStringList>& lines, const QFontMetricsF& rowMetrics) {
        qsizetype most = 1;
        for (const QStringList& cell : lines)
            most = std::max(most, cell.size());
        return static_cast<qreal>(most) * rowMetrics.lineSpacing() + 2 * CellPadding;
    };

    const std::vector<QStringList> headerLines =
        rowLines([&](int c) { return headerText(model, c, Qt::Horizontal); }, bold);
    const qreal headerHeight = heightOf(headerLines, boldMetrics);
    const auto drawHeader = [&] {
        qreal x = 0;
        for (int c = 0; c < columns; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const QRectF box(x, m_y, widths[i], headerHeight);
            drawCell(m_painter, box, headerLines[i], bold, headerLook(model, c, Qt::Horizontal));
            x += widths[i];
        }
        m_y += headerHeight;
    };

    keepTogether(headerHeight + 3 * (metrics.lineSpacing() + 2 * CellPadding));
    drawHeader();
    for (int r = 0; r < rows; ++r) {
        const std::vector<QStringList> lines = rowLines([&](int c) { return cellText(model, r, c); }, m_font);
        const qreal height = heightOf(lines, metrics);
        if (m_y + height > m_bottom) {
            newPage();
            drawHeader();
        }
        qreal x = 0;
        for (int c = 0; c < columns; ++c) {
            const auto i = static_cast<std::size_t>(c);
            drawCell(m_painter, QRectF(x, m_y, widths[i], height), lines[i], m_font, cellLook(model, r, c));
            x += widths[i];
        }
        m_y += height;
    }
    space(metrics.lineSpacing() * 0.7);
}

void PrintedPages::letterTable(const QAbstractItemModel& model) {
    const int rows = model.rowCount();
    const int columns = model.columnCount();
    if (rows == 0 || columns == 0)
        return;
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold, &m_printer);

    // Bold is the widest a cell is drawn in: the marked cells are bold.
    qreal cellWidth = 0;
    for (int c = 0; c < columns; ++c) {
        cellWidth = std::max(cellWidth, boldMetrics.horizontalAdvance(headerText(model, c, Qt::Horizontal)));
        for (int r = 0; r < rows; ++r)
            cellWidth = std::max(cellWidth, boldMetrics.horizontalAdvance(cellText(model, r, c)));
    }
    cellWidth = std::ceil(cellWidth) + 2 * CellPadding + 1;
    qreal headerWidth = 0;
    for (int r = 0; r < rows; ++r)
        headerWidth = std::max(headerWidth, boldMetrics.horizontalAdvance(headerText(model, r, Qt::Vertical)));
    headerWidth = std::ceil(headerWidth) + 2 * CellPadding + 1;
    const qreal rowHeight = boldMetrics.lineSpacing() + 2 * CellPadding;

    // The blocks share the columns evenly, so that the last one is not a stub.
    const int fitting = std::max(1, static_cast<int>((m_page.width() - headerWidth) / cellWidth));
    const int blocks = (columns + fitting - 1) / fitting;
    const int perBlock = (columns + blocks - 1) / blocks;

    for (int first = 0; first < columns; first += perBlock) {
        const int last = std::min(columns, first + perBlock);
        const auto drawHeader = [&] {
            drawCell(m_painter, QRectF(0, m_y, headerWidth, rowHeight), {}, m_font,
                     headerLook(model, -1, Qt::Vertical));
            for (int c = first; c < last; ++c)
                drawCell(m_painter, QRectF(headerWidth + (c - first) * cellWidth, m_y, cellWidth, rowHeight),
                         {headerText(model, c, Qt::Horizontal)}, m_font, headerLook(model, c, Qt::Horizontal));
            m_y += rowHeight;
        };
        keepTogether(rowHeight * std::min(rows + 1, 4));
        drawHeader();
        for (int r = 0; r < rows; ++r) {
            if (m_y + rowHeight > m_bottom) {
                newPage();
                drawHeader();
            }
            drawCell(m_painter, QRectF(0, m_y, headerWidth, rowHeight), {headerText(model, r, Qt::Vertical)}, m_font,
                     headerLook(model, r, Qt::Vertical));
            for (int c = first; c < last; ++c) {
                CellLook look = cellLook(model, r, c);
                look.alignment = Qt::AlignCenter;
                drawCell(m_painter, QRectF(headerWidth + (c - first) * cellWidth, m_y, cellWidth, rowHeight),
                         {cellText(model, r, c)}, m_font, look);
            }
            m_y += rowHeight;
        }
        space(rowHeight * 0.7);
    }
}
