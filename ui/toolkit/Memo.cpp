#include "ui/toolkit/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/ListError.h"
#include "ui/toolkit/Cp1250Text.h"

// The line list over the area's document. The index of displayed lines is built on demand (it
// needs the layout of every block) and thrown away by any change of the text or of the width;
// reading the lines one after the other costs one pass over the text.
class TMemo::DisplayedLines final : public LineList {
public:
    explicit DisplayedLines(TMemo* memo) : m_memo(memo) {}

    int count() const override {
        ensureIndex();
        return static_cast<int>(m_index.size());
    }

    std::string line(int index) const override {
        ensureIndex();
        if (index < 0 || index >= static_cast<int>(m_index.size())) {
            ThrowListIndexError(index);
        }
        const Piece& piece = m_index[static_cast<std::size_t>(index)];
        if (piece.block != m_textBlockNumber) {
            m_textBlock = document()->findBlockByNumber(piece.block);
            m_textBlockNumber = piece.block;
            m_blockText = m_textBlock.text();
        }
        return qStringToCp1250(QStringView(m_blockText).mid(piece.start, piece.length));
    }

    void append(std::string_view line) override {
        if (!endsWithEmptyBlock()) {
            m_pending += QLatin1Char('\n');
        }
        m_pending += cp1250ToQString(line);
        m_pending += QLatin1Char('\n');
        if (m_batchDepth == 0) {
            flush();
        }
        emit m_memo->change();
    }

    void clear() override {
        m_pending.clear();
        const Quiet quiet(*this);
        m_memo->QPlainTextEdit::clear();
    }

    std::string text() const override { return TMemo::textOf(m_memo->rawText()); }

    void setText(std::string_view text) override {
        m_pending.clear();
        const Quiet quiet(*this);
        m_memo->setPlainText(cp1250ToQString(text));
    }

    bool hasLines() const override {
        // Any break makes the first block a counted line, and a single block is counted when
        // it holds text: no layout needed.
        return !m_pending.isEmpty() || document()->blockCount() > 1 || !document()->isEmpty();
    }

    // Whether change() is to be emitted for a change of the document: only the user's edits.
    bool userEdit() const { return m_quiet == 0; }
    void invalidate() {
        m_indexValid = false;
        m_textBlockNumber = -1;
        m_blockText.clear();
    }
    // Appended lines that a batch still holds go into the document now.
    void putPendingInPlace() const { flush(); }
    void beginBatch() { ++m_batchDepth; }
    void endBatch() {
        if (--m_batchDepth == 0) {
            flush();
        }
    }

private:
    struct Piece {
        int block;
        int start;
        int length;
    };

    // Marks the area's own changes, so they raise no change().
    class Quiet {
    public:
        explicit Quiet(const DisplayedLines& lines) : m_lines(lines) { ++m_lines.m_quiet; }
        ~Quiet() { --m_lines.m_quiet; }
        Q_DISABLE_COPY_MOVE(Quiet)

    private:
        const DisplayedLines& m_lines;
    };

    QTextDocument* document() const { return m_memo->document(); }

    bool endsWithEmptyBlock() const {
        if (!m_pending.isEmpty()) {
            return m_pending.endsWith(QLatin1Char('\n'));
        }
        return document()->lastBlock().length() == 1; // the length counts the block's break
    }

    void flush() const {
        if (m_pending.isEmpty()) {
            return;
        }
        const QString text = std::exchange(m_pending, QString());
        const Quiet quiet(*this);
        if (document()->isEmpty()) {
            m_memo->setPlainText(text);
        } else {
            QTextCursor cursor(document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(text);
        }
    }

    // Before the area is first shown its resize is still pending and the document is laid out
    // for a default width; deliver it so the lines are those the area will show.
    void settleWidth() const {
        m_memo->ensurePolished();
        if (m_memo->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent event(m_memo->size(), QSize());
            QCoreApplication::sendEvent(m_memo, &event);
            m_memo->setAttribute(Qt::WA_PendingResizeEvent, false);
            // The viewport now has its width; a change of the wrap mode lays the text out for it.
            const LineWrapMode mode = m_memo->lineWrapMode();
            m_memo->setLineWrapMode(mode == NoWrap ? WidgetWidth : NoWrap);
            m_memo->setLineWrapMode(mode);
        }
    }

    void ensureIndex() const {
        flush();
        if (m_indexValid) {
            return;
        }
        settleWidth();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
        m_index.clear();
        // Every block that wraps reports a new document size, and the area redoes its scroll bars
        // each time: a sixth of the layout's cost. The size is reported once, after the last block.
        QSignalBlocker quietLayout(layout);
        int number = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++number) {
            layout->ensureBlockLayout(block);
            const QTextLayout* textLayout = block.layout();
            const int blockLength = block.length() - 1;
            const int lineCount = textLayout ? textLayout->lineCount() : 0;
            if (lineCount == 0) {
                m_index.push_back({number, 0, blockLength});
                continue;
            }
            // Each piece runs to the start of the next, so the pieces cover the block exactly.
            for (int i = 0; i < lineCount; ++i) {
                const int start = textLayout->lineAt(i).textStart();
                const int end = i + 1 < lineCount ? textLayout->lineAt(i + 1).textStart() : blockLength;
                m_index.push_back({number, start, end - start});
            }
        }
        if (!m_index.empty() && m_index.back().length == 0) {
            m_index.pop_back(); // one empty last displayed line is not counted
        }
        m_indexValid = true;
        quietLayout.unblock();
        emit layout->documentSizeChanged(layout->documentSize());
    }

    TMemo* m_memo;
    mutable QString m_pending; // appended text not yet in the document
    int m_batchDepth = 0;
    mutable int m_quiet = 0;

    mutable std::vector<Piece> m_index;
    mutable bool m_indexValid = false;
    mutable QTextBlock m_textBlock;
    mutable int m_textBlockNumber = -1;
    mutable QString m_blockText;
};

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent), m_lines(std::make_unique<DisplayedLines>(this)) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that comes and goes would change the width and with it the lines.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab and Shift+Tab move the focus along the window's tab order; they insert nothing.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_lines->invalidate(); });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_lines->userEdit()) {
            emit change();
        }
    });
}

TMemo::~TMemo() {
    disconnect(document(), nullptr, this, nullptr);
    disconnect(this, &QPlainTextEdit::textChanged, this, nullptr);
}

LineList& TMemo::lines() {
    return *m_lines;
}

const LineList& TMemo::lines() const {
    return *m_lines;
}

std::array<uint32_t, 256> TMemo::byteCounts() const {
    const QString text = rawText();
    std::vector<uint32_t> perUnit(0x10000);
    const auto* const units = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        ++perUnit[units[i]];
    perUnit[QChar::ParagraphSeparator] = 0;

    // A character counts under its Windows-1250 byte, "?" when it has none, a surrogate pair once.
    std::array<uint32_t, 256> counts{};
    for (char32_t u = 0; u < 0x10000; ++u) {
        const bool highSurrogate = u >= 0xD800 && u < 0xDC00;
        const bool lowSurrogate = u >= 0xDC00 && u < 0xE000;
        if (perUnit[u] == 0 || lowSurrogate)
            continue;
        const std::optional<unsigned char> byte = highSurrogate ? std::nullopt : unicodeToCp1250(u);
        counts[byte ? *byte : '?'] += perUnit[u];
    }
    return counts;
}

QString TMemo::rawText() const {
    m_lines->putPendingInPlace();
    return document()->toRawText();
}

std::string TMemo::textOf(QStringView rawText) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(rawText.size()) +
                  static_cast<std::size_t>(rawText.count(QChar::ParagraphSeparator)));
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = rawText.indexOf(QChar::ParagraphSeparator, start);
        bytes += qStringToCp1250(rawText.mid(start, end < 0 ? -1 : end - start));
        if (end < 0)
            return bytes;
        bytes += "\r\n";
        start = end + 1;
    }
}

TMemo::AppendBatch::AppendBatch(TMemo& memo) : m_memo(memo) {
    m_memo.m_lines->beginBatch();
}

TMemo::AppendBatch::~AppendBatch() {
    try {
        m_memo.m_lines->endBatch();
    } catch (...) {
        // Out of memory while putting the lines in place: the area keeps what it had.
    }
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift+Return would insert a line separator, which Windows-1250 cannot hold: make it a break.
    const QString text = insertableText(event->text());
    if ((isReturn && (event->modifiers() & Qt::ShiftModifier)) || text != event->text()) {
        const Qt::KeyboardModifiers modifiers =
            isReturn ? event->modifiers() & ~Qt::KeyboardModifiers(Qt::ShiftModifier) : event->modifiers();
        QKeyEvent kept(event->type(), event->key(), modifiers, text, event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&kept);
        event->setAccepted(kept.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = insertableText(event->commitString());
    if (commit == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    const QString text = source->hasText() ? insertableText(source->text()) : QString();
    if (!source->hasText() || text == source->text()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData kept;
    kept.setText(text);
    QPlainTextEdit::insertFromMimeData(&kept);
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    m_lines->invalidate();
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_lines->invalidate();
    }
}
