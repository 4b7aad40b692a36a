#pragma once
// A multi-line text area holding Windows-1250 text, with the line list of its displayed lines
// (word wrap at its width; the pieces of a wrapped hard line concatenate exactly to it).
// change() is emitted after every user edit and once per appended line; clear and setText
// (a load) emit nothing. A typed or pasted character that Windows-1250 cannot hold becomes "?", and
// a NUL is dropped. Tab and Shift+Tab move the focus; they insert no tab. A triple click selects
// the hard line under the pointer, however the document groups the lines into blocks.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/LineList.h"

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    LineList& lines();
    const LineList& lines() const;

    // How often each Windows-1250 byte stands in the text, line breaks left out: what reading every
    // displayed line gives, in one pass and without laying the text out. Counters wrap at 2^32.
    std::array<uint32_t, 256> byteCounts() const;

    // The text as the document holds it, its hard lines joined by U+2029 or U+2028: a plain copy of the
    // document's buffer, so cheap to take on the GUI thread. textOf makes it the Windows-1250 text
    // with CR LF breaks that lines().text() gives, and may run on any thread.
    QString rawText() const;
    static std::string textOf(QStringView rawText);

    // While a batch is open, appended lines are collected and put into the text area in one go
    // when the outermost batch closes (appending line by line to a large text is slow). change()
    // still fires once per append, hasLines() stays exact, and count() and line() put the
    // collected lines in place first, so a handler always sees the line list as it stands. The
    // characters the lines are expected to take, breaks included, are room kept for them at once.
    class AppendBatch {
    public:
        explicit AppendBatch(TMemo& memo, qsizetype expectedCharacters = 0);
        ~AppendBatch();
        Q_DISABLE_COPY_MOVE(AppendBatch)

    private:
        TMemo& m_memo;
    };

signals:
    void change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void selectHardLineAt(const QTextCursor& under, int scrolledTo);

    class DisplayedLines;
    std::unique_ptr<DisplayedLines> m_lines;
    // The last double click, which a third click within the interval makes a triple click.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
};
