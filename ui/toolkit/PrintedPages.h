#pragma once
// A document drawn for paper on a printer, from the top of the first page down: a title, headings,
// paragraphs, drawings scaled to the page (charts, hand-drawn controls), tables printed whole over
// as many pages as they need with their header on each page, and tables of letters split into
// blocks of columns so that their cells stay legible. Text is drawn as text, so a PDF printer's
// file can be searched and copied from. The printer is drawn on at 96 dots per inch, the screen's
// own measure, so a control's painting and its fonts come out on paper as they are laid out on the
// screen. Each page carries its number at the foot.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QChartView;
class QPrinter;

// A control's caption as printed: without the mark of its keyboard shortcut.
QString printedCaption(QString caption);

class PrintedPages final {
public:
    // Nothing is drawn before begin(); `font` is the body text's.
    PrintedPages(QPrinter& printer, const QFont& font);
    ~PrintedPages();
    PrintedPages(const PrintedPages&) = delete;
    PrintedPages& operator=(const PrintedPages&) = delete;

    // Starts the first page with `title`; false when the printer cannot be drawn on.
    bool begin(const QString& title);
    // Finishes the document; false when the printer refused a page.
    bool end();

    void heading(const QString& text);
    // Lines broken at "\n"; an empty line leaves a gap.
    void paragraph(const QString& text);
    void boldParagraph(const QString& text);
    // Lines as they are, in `font`, broken only where the page is too narrow.
    void lines(const QStringList& lines, const QFont& font);
    // A drawing as wide as the page and `height` tall: `draw` paints into the box it is given.
    void drawing(qreal height, const std::function<void(QPainter& painter, const QRectF& box)>& draw);
    // The chart as the view shows it, scaled to the page's width, never taller than half a page.
    void chart(QChartView& view);
    // Every row of `model` with its column headers; a column too wide for the page wraps its text.
    void table(const QAbstractItemModel& model);
    // Every cell of `model` in columns of one width, with the row and the column headers; a table
    // wider than the page is printed in blocks of columns, each with its row headers.
    void letterTable(const QAbstractItemModel& model);
    // The next block of at most `height` starts on a new page when it would not fit on this one.
    void keepTogether(qreal height);

    // The height of a line of body text.
    qreal lineHeight() const;
    qreal pageWidth() const { return m_page.width(); }
    qreal pageHeight() const { return m_page.height(); }
    const QFont& font() const { return m_font; }

private:
    void newPage();
    void drawFooter();
    void space(qreal height);
    void writeText(const QString& text, const QFont& font);
    QStringList wrapped(const QString& text, const QFont& font, qreal width) const;

    QPrinter& m_printer;
    QPainter m_painter;
    QFont m_font;
    QString m_title;
    QRectF m_page;
    qreal m_bottom = 0;
    qreal m_y = 0;
    int m_pageNumber = 0;
    bool m_refused = false;
};
