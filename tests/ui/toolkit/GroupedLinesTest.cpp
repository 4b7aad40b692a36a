// A large text keeps its short hard lines grouped in few blocks of its area's document. Nothing of
// that shows: the bytes, the lines, the appended lines, the copied text and a triple click are what a
// block for each hard line gives.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/Lines.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/HardLineBreaks.h"
#include "ui/toolkit/Memo.h"

namespace {

struct ShownArea {
    ShownArea() {
        memo.setGeometry(100, 100, 284, 200);
        memo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    TMemo memo;
    LineList& lines() { return memo.lines(); }
};

// Short hard lines, 80 000 characters in all: enough to be grouped.
std::string manyShortLines() {
    std::string text;
    for (int i = 0; text.size() < 80'000; ++i)
        text += "sor " + std::to_string(i) + " \xE1rv\xEDzt\xFBr\xF5\r\n";
    return text;
}

// The text with every break written as CR LF, as the area gives its text back.
std::string withCrLf(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

TEST(GroupHardLines, EachBreakBecomesOneSeparatorAndABlockClosesWhenFull) {
    const QChar L = QChar::LineSeparator;
    const QChar P = QChar::ParagraphSeparator;
    struct Case {
        QString text;
        QString grouped;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a%1b%2c%1d").arg(L, P)},
        {QStringLiteral("\r\n\r\n"), QString(L) + L},
        {QStringLiteral("\r\r\n\n"), QString(L) + L + L},
        {QStringLiteral("abcd\r\nef\r\ngh\r\ni\r\n"), QStringLiteral("abcd%1ef%2gh%1i%2").arg(P, L)},
        {QStringLiteral("nincs sort\u00F6r\u00E9s"), QStringLiteral("nincs sort\u00F6r\u00E9s")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupHardLines(c.text, 3), c.grouped) << qPrintable(c.text);
}

TEST(GroupHardLines, TheNextBreakIsFoundWhereverItStandsAndNothingElseIsOne) {
    // Characters one bit or one byte away from a separator, then each separator at every offset.
    const std::u16string nearMisses = u"\u2027\u202A\u202B\uA028\u2128\u2020\u0028\u2829\u3029";
    for (const char16_t separator : {char16_t{0x2028}, char16_t{0x2029}}) {
        for (std::size_t at = 0; at < 13; ++at) {
            std::u16string text = nearMisses + nearMisses;
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), separator);
            const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
            for (qsizetype from = 0; from <= static_cast<qsizetype>(at); ++from)
                EXPECT_EQ(nextHardBreak(view, from), static_cast<qsizetype>(at)) << "at " << at << " from " << from;
            EXPECT_EQ(nextHardBreak(view, static_cast<qsizetype>(at) + 1), -1) << "at " << at;
        }
    }
}

TEST(GroupedLines, ALargeTextKeepsItsBytesAndLinesInFewBlocks) {
    ShownArea area;
    for (const std::string ending : {"", "\r\n", "\r\n\r\n", "utols\xF3", "mag\xE1nyos CR\rut\xE1na LF\n"}) {
        const std::string text = manyShortLines() + "\r\n" + ending;
        area.lines().setText(text);
        EXPECT_EQ(area.lines().text(), withCrLf(text)) << ending;
        EXPECT_LT(area.memo.document()->blockCount(), area.lines().count() / 10) << "the lines are grouped";
        EXPECT_EQ(area.memo.rawText(), area.memo.document()->toRawText()) << ending;

        // A block for each hard line shows the same lines and copies the same text.
        QPlainTextEdit reference;
        reference.setGeometry(area.memo.geometry());
        reference.setPlainText(cp1250ToQString(text));
        EXPECT_EQ(area.memo.toPlainText(), reference.toPlainText()) << ending;
        area.memo.selectAll();
        area.memo.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), reference.toPlainText()) << ending;

        TMemo separate;
        separate.setGeometry(area.memo.geometry());
        separate.setPlainText(cp1250ToQString(text));
        EXPECT_EQ(linesOf(area.lines()), linesOf(separate.lines())) << ending;
        EXPECT_EQ(area.memo.byteCounts(), separate.byteCounts()) << ending;
    }
}

TEST(GroupedLines, LinesAppendAfterAGroupedTextAsAfterAnyOther) {
    ShownArea area;
    const std::string large = manyShortLines();
    struct Case {
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {large + "t", large + "t\r\ns\r\n"},
        {large, large + "s\r\n"},
        {large + "\r\n", large + "\r\ns\r\n"},
    };
    for (const Case& c : cases) {
        area.lines().setText(c.before);
        area.lines().append("s");
        EXPECT_EQ(area.lines().text(), c.after);
        EXPECT_EQ(area.lines().line(area.lines().count() - 1), "s");
    }

    // A batch of many lines goes in grouped, each line where it was appended.
    area.lines().clear();
    std::vector<std::string> appended;
    {
        TMemo::AppendBatch batch(area.memo);
        for (int i = 0; i < 20'000; ++i) {
            appended.push_back(i % 7 == 0 ? std::string() : "kimenet " + std::to_string(i));
            area.lines().append(appended.back());
        }
    }
    EXPECT_LT(area.memo.document()->blockCount(), 2'000);
    EXPECT_EQ(linesOf(area.lines()), appended);
    EXPECT_EQ(area.memo.rawText(), area.memo.document()->toRawText());

    // An edit, a cut and an undo leave the text read where the document holds it.
    area.memo.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&area.memo, QStringLiteral("elo"));
    EXPECT_EQ(area.memo.rawText(), area.memo.document()->toRawText());
    EXPECT_EQ(area.lines().line(0), "elo");
    area.memo.selectAll();
    area.memo.cut();
    EXPECT_EQ(area.memo.rawText(), QString());
    area.memo.undo();
    EXPECT_EQ(area.memo.rawText(), area.memo.document()->toRawText());
    EXPECT_EQ(area.lines().line(1), appended[1]);
}

TEST(GroupedLines, ATripleClickSelectsTheHardLineUnderThePointerAndItsBreak) {
    ShownArea area;
    area.lines().setText(manyShortLines());
    area.memo.moveCursor(QTextCursor::Start);
    // Line 0 is "sor 0 ...", the pointer goes onto the third line shown.
    const QRect first = area.memo.cursorRect();
    const QPoint onThird(30, first.center().y() + 2 * first.height());
    QTest::mouseDClick(area.memo.viewport(), Qt::LeftButton, {}, onThird);
    QTest::mousePress(area.memo.viewport(), Qt::LeftButton, {}, onThird, 10);
    QTest::mouseRelease(area.memo.viewport(), Qt::LeftButton, {}, onThird);
    const QString selected = area.memo.textCursor().selectedText();
    EXPECT_EQ(selected, QStringLiteral("sor 2 \u00E1rv\u00EDzt\u0171r\u0151") + QChar(QChar::LineSeparator));
    area.memo.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("sor 2 \u00E1rv\u00EDzt\u0171r\u0151\n"));
    EXPECT_EQ(area.memo.verticalScrollBar()->value(), 0) << "the view stays where it was";
}
