// The text area's displayed lines against the toolkit's own layout of its document: the same pieces
// for every kind of character, at several widths, and for large texts whose lines are worked out in
// the background while the text changes under them, by several threads at once.

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/Lines.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/DisplayedLineIndex.h"
#include "ui/toolkit/HardLineBreaks.h"
#include "ui/toolkit/Memo.h"

namespace {

// The pieces the area itself shows: every block of its document laid out by its own layout. A line
// that a line separator ends (grouped hard lines) shows without it.
std::vector<std::string> shownPieces(QPlainTextEdit& area) {
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(area.document()->documentLayout());
    std::vector<std::string> pieces;
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        const QTextLayout* textLayout = block.layout();
        const QString text = block.text();
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            qsizetype end = i + 1 < textLayout->lineCount() ? textLayout->lineAt(i + 1).textStart() : text.size();
            if (end > line.textStart() && text[end - 1] == QChar::LineSeparator)
                --end;
            pieces.push_back(qStringToCp1250(QStringView(text).mid(line.textStart(), end - line.textStart())));
        }
    }
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

struct Area {
    explicit Area(int width) {
        QFont font(QStringLiteral("Book Antiqua"));
        font.setItalic(true);
        font.setPixelSize(13);
        memo.setFont(font);
        memo.setGeometry(100, 100, width, 107);
        memo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    TMemo memo;
};

// Prose with what breaks lines unusually: tabs, a soft hyphen, no-break spaces, hyphens, a word
// wider than the area, runs of spaces, and every other Windows-1250 byte.
std::string unusualText() {
    std::string text = "El\xADv\xE1laszt\xE1s \xE9s\tt\xE1\x62ul\xE1tor, nem\xA0t\xF6rhet\xF5\xA0sz\xF3k\xF6z, "
                       "k\xE9k-z\xF6ld-piros sz\xEDnek          sok sz\xF3k\xF6zzel; "
                       "Hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3 "
                       "\xE9s \xFAjra \x84id\xE9z\xF5jel\x94 (z\xE1r\xF3jel) \xB7 \x85 v\xE9ge.\r\n\r\n";
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            text += static_cast<char>(b);
        if (b % 7 == 0)
            text += ' ';
    }
    return text + "\r\n";
}

} // namespace

TEST(DisplayedLines, TheSamePiecesAsTheAreaShowsAtEveryWidth) {
    // The large text has its hard lines grouped into blocks, the small one a block for each.
    std::string large;
    while (large.size() < 100'000)
        large += unusualText() + "r\xF6vid\r\n\r\n";
    for (const std::string& text : {unusualText() + unusualText(), large}) {
        for (int width : {284, 120, 61, 600}) {
            Area area(width);
            area.memo.lines().setText(text);
            EXPECT_EQ(linesOf(area.memo.lines()), shownPieces(area.memo)) << "width " << width;
            area.memo.setLineWrapMode(QPlainTextEdit::NoWrap);
            EXPECT_EQ(linesOf(area.memo.lines()), shownPieces(area.memo)) << "no wrap, width " << width;
        }
    }
}

TEST(DisplayedLines, ALargeTextIsListedRightWhileItChangesUnderTheBackgroundWork) {
    std::string text;
    while (text.size() < 300'000)
        text += unusualText();
    Area area(284);
    LineList& lines = area.memo.lines();

    lines.setText(text);
    QTest::qWait(5); // the background work has started
    EXPECT_EQ(linesOf(lines), shownPieces(area.memo));

    // Changed before the background work is done: the list follows the change.
    lines.setText(text);
    QTest::qWait(5);
    QTextCursor cursor(area.memo.document());
    cursor.insertText(QStringLiteral("Egy \u00FAj sor eleje, el\u00E9g hossz\u00FA ahhoz, hogy megt\u00F6rj\u00F6n. "));
    EXPECT_EQ(lines.line(0).substr(0, 8), "Egy \xFAj s");
    EXPECT_EQ(linesOf(lines), shownPieces(area.memo));

    // Narrowed while the work runs: the lines are those of the new width.
    lines.setText(text);
    QTest::qWait(5);
    area.memo.resize(150, 107);
    const std::vector<std::string> narrow = linesOf(lines);
    EXPECT_EQ(narrow, shownPieces(area.memo));

    // Left alone, the work finishes and its list is the one given.
    lines.setText(text + "v\xE9ge");
    QTest::qWait(1500);
    EXPECT_EQ(lines.line(lines.count() - 1), "v\xE9ge");
    EXPECT_EQ(linesOf(lines), shownPieces(area.memo));
}

TEST(DisplayedLines, RunsTakenBySeveralThreadsGiveTheIndexOfOne) {
    // Hard lines of every length, some the toolkit wraps, one far longer than a run, and a character
    // outside Windows-1250.
    std::string bytes;
    for (int n = 0; bytes.size() < 300'000; ++n) {
        for (int word = 0; word < n % 40; ++word)
            bytes += "sz\xF3 \xE9s ";
        bytes += n % 50 == 0 ? unusualText() : "\r\n";
    }
    for (int word = 0; word < 20'000; ++word)
        bytes += "hossz\xFA ";
    WrapSettings settings;
    settings.font = QFont(QStringLiteral("Book Antiqua"));
    settings.font.setPixelSize(13);
    settings.option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    settings.lineWidth = 276;
    const QString text = groupHardLines(cp1250ToQString(bytes)) + QStringLiteral(" \U0001F600 v\u00E9ge");

    DisplayedLineIndexer alone(text, settings);
    const auto expected = alone.result();
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->bytes, nullptr) << "a surrogate pair has no byte of its own";

    auto shared = std::make_shared<DisplayedLineIndexer>(text, settings);
    ASSERT_GT(shared->threadsWorthIt(), 4u);
    std::vector<QFuture<void>> workers;
    workers.reserve(3);
    for (int w = 0; w < 3; ++w)
        workers.push_back(QtConcurrent::run([shared] { shared->work(); }));
    const auto index = shared->result();
    for (QFuture<void>& worker : workers)
        worker.waitForFinished();
    ASSERT_TRUE(index);
    ASSERT_EQ(index->pieces.size(), expected->pieces.size());
    std::string line;
    std::string expectedLine;
    for (std::size_t i = 0; i < index->pieces.size(); ++i) {
        index->lineInto(index->pieces[i], line);
        expected->lineInto(expected->pieces[i], expectedLine);
        ASSERT_EQ(line, expectedLine) << "piece " << i;
    }
    EXPECT_EQ(line.substr(line.size() - 4), "v\xE9ge");

    DisplayedLineIndexer cancelled(text, settings);
    cancelled.cancel();
    EXPECT_EQ(cancelled.result(), nullptr);
}
