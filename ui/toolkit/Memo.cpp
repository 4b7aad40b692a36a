#include "ui/toolkit/Memo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "core/ListError.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/DisplayedLineIndex.h"
#include "ui/toolkit/HardLineBreaks.h"
#include "ui/toolkit/MemoryPages.h"

// The line list over the area's document. The index of displayed lines needs every hard line wrapped;
// it is thrown away by any change of the text or of the width, and made again when asked for or, for a
// large text, in the background: a loaded one at once, others as soon as the text has settled. A
// command that needs it meanwhile takes its share of the work. Reading the lines one after the other
// costs one pass over the text.
class TMemo::DisplayedLines final : public LineList {
public:
    explicit DisplayedLines(TMemo* memo) : m_memo(memo) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, m_memo, [this] { startBackgroundIndex(); });
    }
    ~DisplayedLines() override { stopBackgroundWork(); }
    Q_DISABLE_COPY_MOVE(DisplayedLines)

    int count() const override {
        ensureIndex();
        return static_cast<int>(m_index->pieces.size());
    }

    std::string line(int index) const override {
        std::string text;
        lineInto(index, text);
        return text;
    }

    void lineInto(int index, std::string& line) const override {
        ensureIndex();
        if (index < 0 || index >= static_cast<int>(m_index->pieces.size())) {
            ThrowListIndexError(index);
        }
        m_index->lineInto(m_index->pieces[static_cast<std::size_t>(index)], line);
    }

    void append(std::string_view line) override {
        if (!endsWithEmptyHardLine()) {
            m_pending += QLatin1Char('\n');
        }
        appendCp1250(m_pending, line);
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
        setDocumentText(cp1250ToQString(text), true);
        scheduleIndex(0);
    }

    bool hasLines() const override {
        // Any break makes the first block a counted line, and a single block is counted when
        // it holds text: no layout needed.
        return !m_pending.isEmpty() || document()->blockCount() > 1 || !document()->isEmpty();
    }

    // The text as the document holds it. Reading it out of the document costs more than a copy (about
    // 6 ms a megabyte), so the text a large document was set to is kept until the document changes.
    QString documentText() const {
        flush();
        return m_knownText ? *m_knownText : document()->toRawText();
    }

    // Whether change() is to be emitted for a change of the document: only the user's edits.
    bool userEdit() const { return m_quiet == 0; }
    // Any change of the text or of the width: the index goes, and a large text gets a new one worked
    // out in the background, once the changes have paused.
    void invalidate() {
        m_knownText.reset();
        m_index.reset();
        ++m_revision;
        retireJob();
        scheduleIndex(kEditPause);
    }
    void beginBatch(qsizetype expectedCharacters) {
        if (m_batchDepth++ == 0 && expectedCharacters > 0) {
            m_pending.reserve(m_pending.size() + expectedCharacters);
            mapPagesAhead(m_pending.data() + m_pending.size(),
                          static_cast<std::size_t>(m_pending.capacity() - m_pending.size()) * sizeof(QChar));
        }
    }
    void endBatch() {
        if (--m_batchDepth == 0) {
            flush();
        }
    }

    // Cancels the background work and waits for it: it holds fonts, which outlive no application.
    void stopBackgroundWork() {
        m_timer.stop();
        retireJob();
        for (const std::shared_ptr<Job>& job : m_retired) {
            job->indexer->cancel();
            for (QFuture<void>& worker : job->workers)
                worker.waitForFinished();
        }
        m_retired.clear();
    }

private:
    // Texts from this many characters on are indexed in the background, ahead of need; below it the
    // index is worked out when asked for, in a moment.
    static constexpr int kBackgroundFrom = 64 * 1024;
    // How long the edits must pause before the background work starts over.
    static constexpr int kEditPause = 300;

    // The index of one revision of the text, worked out by threads of the pool and by the thread that
    // asks for it.
    struct Job {
        quint64 revision;
        std::shared_ptr<DisplayedLineIndexer> indexer;
        std::vector<QFuture<void>> workers;

        void addWorkers(std::size_t count) {
            count = std::min(count, indexer->threadsWorthIt());
            while (workers.size() < count)
                workers.push_back(QtConcurrent::run([indexer = indexer] { indexer->work(); }));
        }
        bool finished() const {
            return std::all_of(workers.begin(), workers.end(), [](const QFuture<void>& w) { return w.isFinished(); });
        }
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

    bool endsWithEmptyHardLine() const {
        if (!m_pending.isEmpty()) {
            return m_pending.endsWith(QLatin1Char('\n'));
        }
        const QString last = document()->lastBlock().text();
        return last.isEmpty() || last.endsWith(QChar::LineSeparator);
    }

    // Puts the text into the document in place of what it holds. A large text goes in with its short
    // hard lines grouped into blocks, and is then exactly what the document holds. Its displayed lines
    // are worked out at once, beside the document's filling: a loaded text's on every thread of the
    // pool, since the commands that follow a load read them; a command's output's on one thread, which
    // leaves the command its own, and on every thread once the command is done.
    void setDocumentText(QString text, bool loaded) const {
        const Quiet quiet(*this);
        if (text.size() < kGroupHardLinesFrom) {
            m_memo->setPlainText(text);
            return;
        }
        text = groupHardLines(std::move(text));
        std::shared_ptr<Job> job =
            launchIndex(text, loaded ? static_cast<std::size_t>(QThread::idealThreadCount()) : std::size_t{1});
        m_memo->setPlainText(text);
        m_knownText = std::move(text);
        // The document's change retired the work of the text before; this is the new text's.
        retireJob();
        job->revision = m_revision;
        m_job = std::move(job);
    }

    void flush() const {
        if (m_pending.isEmpty()) {
            return;
        }
        QString text = std::exchange(m_pending, QString());
        if (document()->isEmpty()) {
            setDocumentText(std::move(text), false);
        } else {
            const Quiet quiet(*this);
            QTextCursor cursor(document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(text.size() < kGroupHardLinesFrom ? text : groupHardLines(std::move(text)));
        }
        scheduleIndex(0);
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

    void scheduleIndex(int delay) const {
        if (document()->characterCount() >= kBackgroundFrom)
            m_timer.start(delay);
        else
            m_timer.stop();
    }

    // Starts laying out a copy of the text on the pool, unless the index is there; work already under
    // way gets every thread of the pool.
    void startBackgroundIndex() const {
        if (m_job) {
            m_job->addWorkers(static_cast<std::size_t>(QThread::idealThreadCount()));
            return;
        }
        if (m_batchDepth > 0 || m_index)
            return;
        m_job = launchIndex(documentText(), static_cast<std::size_t>(QThread::idealThreadCount()));
    }

    // Lays out `text`, what the document holds or is about to hold, on `workers` threads of the pool,
    // for this revision.
    std::shared_ptr<Job> launchIndex(QString text, std::size_t workers) const {
        std::erase_if(m_retired, [](const std::shared_ptr<Job>& job) { return job->finished(); });
        settleWidth();
        auto job = std::make_shared<Job>();
        job->revision = m_revision;
        job->indexer = std::make_shared<DisplayedLineIndexer>(std::move(text), WrapSettings::of(*m_memo));
        job->addWorkers(workers);
        return job;
    }

    void retireJob() const {
        if (m_job) {
            m_job->indexer->cancel();
            m_retired.push_back(std::exchange(m_job, nullptr));
        }
    }

    // What a change of the wrap mode alters without telling: read on every use of the index.
    struct WrapState {
        LineWrapMode lineWrap;
        QTextOption::WrapMode wordWrap;
        int width;
        bool operator==(const WrapState&) const = default;
    };
    WrapState wrapState() const {
        return {m_memo->lineWrapMode(), m_memo->wordWrapMode(), m_memo->viewport()->width()};
    }

    void ensureIndex() const {
        flush();
        if (m_index && m_indexState == wrapState()) {
            return;
        }
        m_index.reset();
        settleWidth();
        const WrapSettings settings = WrapSettings::of(*m_memo);
        if (!m_job || m_job->revision != m_revision || !(m_job->indexer->settings() == settings)) {
            retireJob();
            m_job = launchIndex(documentText(), 0);
            // This thread works on it too, so the pool gives one thread fewer.
            m_job->addWorkers(std::min(static_cast<std::size_t>(QThread::idealThreadCount() - 1),
                                       m_job->indexer->threadsWorthIt() - 1));
        }
        // This thread takes the runs no worker has taken yet.
        m_index = m_job->indexer->result();
        if (!m_job->finished())
            m_retired.push_back(m_job);
        m_job.reset();
        m_indexState = wrapState();
    }

    TMemo* m_memo;
    mutable QString m_pending;                  // appended text not yet in the document
    mutable std::optional<QString> m_knownText; // what the document holds, while known
    int m_batchDepth = 0;
    mutable int m_quiet = 0;

    mutable std::shared_ptr<const DisplayedLineIndex> m_index;
    mutable WrapState m_indexState{};
    mutable quint64 m_revision = 0;
    mutable std::shared_ptr<Job> m_job;                  // the background work for this revision
    mutable std::vector<std::shared_ptr<Job>> m_retired; // earlier work whose workers may still run
    mutable QTimer m_timer;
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
    perUnit[QChar::LineSeparator] = 0;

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
    return m_lines->documentText();
}

std::string TMemo::textOf(QStringView rawText) {
    std::string bytes;
    const auto breaks = std::count_if(rawText.begin(), rawText.end(), isHardBreak);
    bytes.reserve(static_cast<std::size_t>(rawText.size() + breaks));
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = nextHardBreak(rawText, start);
        bytes += qStringToCp1250(rawText.mid(start, end < 0 ? -1 : end - start));
        if (end < 0)
            return bytes;
        bytes += "\r\n";
        start = end + 1;
    }
}

TMemo::AppendBatch::AppendBatch(TMemo& memo, qsizetype expectedCharacters) : m_memo(memo) {
    m_memo.m_lines->beginBatch(expectedCharacters);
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

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    m_sinceDoubleClick.start();
    m_doubleClickPoint = event->position().toPoint();
}

void TMemo::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const bool tripleClick = event->button() == Qt::LeftButton && m_sinceDoubleClick.isValid() &&
                             m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
                             (position - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    if (!tripleClick) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    m_sinceDoubleClick.invalidate();
    // Taken before the toolkit's selection scrolls the view to the block's end.
    const QTextCursor under = cursorForPosition(position);
    const int scrolledTo = verticalScrollBar()->value();
    QPlainTextEdit::mousePressEvent(event);
    selectHardLineAt(under, scrolledTo);
}

// The toolkit's triple click selects the block and the break after it; a block of grouped lines
// gives up the hard line under the pointer and the break after it instead, and the view stays put.
void TMemo::selectHardLineAt(const QTextCursor& under, int scrolledTo) {
    const QTextBlock block = under.block();
    const QString text = block.text();
    if (!text.contains(QChar::LineSeparator))
        return;
    const qsizetype at = under.positionInBlock();
    const qsizetype start = at == 0 ? 0 : text.lastIndexOf(QChar::LineSeparator, at - 1) + 1;
    const qsizetype separator = text.indexOf(QChar::LineSeparator, at);
    const qsizetype blockEnd = text.size() + (block.next().isValid() ? 1 : 0);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(start));
    cursor.setPosition(block.position() + static_cast<int>(separator < 0 ? blockEnd : separator + 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(scrolledTo);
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
