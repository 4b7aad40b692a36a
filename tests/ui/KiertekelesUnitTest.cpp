// The evaluation window driven through its real widgets: the two fill commands of the main
// window's evaluation menu, the header clicks that sort the tables, the page-enter behaviour on
// activation, and the two ways of closing the window.

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "stats/BetuGyakorisag.h"
#include "tests/common/LayoutValues.h"
#include "tests/common/WindowControls.h"
#include "ui/KiertekelesUnit.h"
#include "ui/ProgramStart.h"
#include "ui/Unit1.h"
#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/StringGrid.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// "Aladár" and "BAB": A 2+1, B 2+0, D 0+1, L 0+1, R 0+1; the "á" is in no row.
const std::vector<std::string> kInputLines = {"Alad\xE1r", "BAB"};
// Counts chosen so that the three columns order the letters differently, with ties.
const std::vector<std::string> kOutputLines = {"CCCcZZzzzzAaaaaa", "Qq"};

using Counts = std::map<char, std::array<int, 3>>; // letter -> capital, small, combined

Counts countsOf(const std::vector<std::string>& lines) {
    Counts counts;
    for (char c = 'A'; c <= 'Z'; ++c)
        counts[c] = {0, 0, 0};
    for (const std::string& line : lines)
        for (const char c : line) {
            if (c >= 'A' && c <= 'Z')
                ++counts[c][0];
            else if (c >= 'a' && c <= 'z')
                ++counts[static_cast<char>(c - 32)][1];
        }
    for (auto& [letter, row] : counts)
        row[2] = row[0] + row[1];
    return counts;
}

class KiertekelesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxSeam::setAnswerer([this](const MessageBoxSeam::Box& box) {
            m_boxes.push_back(box);
            return true;
        });
        CreateWindows();
        FoForm->show();
        FoForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FoForm));
    }

    void TearDown() override {
        DestroyWindows();
        MessageBoxSeam::clearAnswerer();
    }

    static TKiertekelesForm* form() { return KiertekelesForm; }

    static void appendLines(TMemo* memo, const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            memo->lines().append(line);
    }

    static void choose(QAction* item) {
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    // Brings the main window to the front, then the evaluation window, as the user does.
    static void returnToEvaluationWindow() {
        FoForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FoForm));
        form()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    }

    static void expectBars(TBarChart* chart, const Counts& counts, const QColor& colour) {
        ASSERT_EQ(chart->bars().size(), 26u);
        QStringList labels;
        int largest = 0;
        for (int i = 0; i < 26; ++i) {
            const char letter = static_cast<char>('A' + i);
            const TBarChart::Bar& bar = chart->bars()[static_cast<std::size_t>(i)];
            EXPECT_EQ(bar.label, std::string(1, letter));
            EXPECT_EQ(bar.value, counts.at(letter)[2]) << letter;
            EXPECT_EQ(bar.colour, colour);
            labels << QString(QLatin1Char(letter));
            largest = std::max(largest, bar.value);
        }
        // What is drawn: one set per bar, in its colour, valued only at its own position.
        EXPECT_EQ(chart->labelAxis()->categories(), labels);
        EXPECT_FALSE(chart->labelAxis()->truncateLabels());
        EXPECT_GE(chart->valueAxis()->max(), largest);
        EXPECT_LT(chart->valueAxis()->max(), 2 * largest + 2);
        const QList<QBarSet*> sets = chart->series()->barSets();
        ASSERT_EQ(sets.size(), 26);
        for (int i = 0; i < 26; ++i) {
            EXPECT_EQ(sets[i]->color(), colour);
            ASSERT_EQ(sets[i]->count(), 26);
            for (int j = 0; j < 26; ++j)
                EXPECT_EQ(sets[i]->at(j), i == j ? chart->bars()[static_cast<std::size_t>(i)].value : 0);
        }
    }

    // The letter rows as they stand, row 1 first.
    static std::vector<std::string> letters(TStringGrid* grid) {
        std::vector<std::string> result;
        for (int r = 1; r <= 26; ++r)
            result.push_back(grid->cell(0, r));
        return result;
    }

    static std::vector<std::string> alphabet() {
        std::vector<std::string> result;
        for (char c = 'A'; c <= 'Z'; ++c)
            result.emplace_back(1, c);
        return result;
    }

    // Every letter row carries that letter's own three counts; rows 27 to 31 are empty.
    static void expectRowsIntact(TStringGrid* grid, const Counts& counts) {
        for (int r = 1; r <= 26; ++r) {
            const std::string letter = grid->cell(0, r);
            ASSERT_EQ(letter.size(), 1u) << "row " << r;
            const auto& row = counts.at(letter[0]);
            EXPECT_EQ(grid->cell(1, r), std::to_string(row[0])) << letter;
            EXPECT_EQ(grid->cell(2, r), std::to_string(row[1])) << letter;
            EXPECT_EQ(grid->cell(3, r), std::to_string(row[2])) << letter;
        }
        for (int r = 27; r <= 31; ++r)
            for (int c = 0; c <= 3; ++c)
                EXPECT_EQ(grid->cell(c, r), "");
    }

    static std::vector<int> columnValues(TStringGrid* grid, int column) {
        std::vector<int> values;
        for (int r = 1; r <= 26; ++r)
            values.push_back(std::stoi(grid->cell(column, r)));
        return values;
    }

    static std::vector<TitleStyle> titleStyles(TStringGrid* grid) {
        std::vector<TitleStyle> styles;
        for (int i = 0; i <= 2; ++i)
            styles.push_back(grid->columns().items(i).titleStyle());
        return styles;
    }

    // A left press and release on header cells, as the user clicks: (true, c) is the title cell
    // of column c, (false, r) the letter cell of row r; the release may land on another cell.
    static void clickHeader(TStringGrid* grid, bool title, int index, int releaseIndex = -1) {
        QHeaderView* header = title ? grid->horizontalHeader() : grid->verticalHeader();
        const auto at = [&](int i) {
            const int section = i - 1;
            const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
            return title ? QPoint(middle, header->height() / 2) : QPoint(header->width() / 2, middle);
        };
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, at(index));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, at(releaseIndex < 0 ? index : releaseIndex));
    }

    std::vector<MessageBoxSeam::Box> m_boxes;
};

TEST_F(KiertekelesTest, StoredLayout) {
    expectLayoutValues({
        {form(), nullptr, "visible", false},
        {form(), nullptr, "windowTitle", QStringLiteral("Kiértékelések")},
        {form(), nullptr, "size", QSize(680, 545)},
        {form(), nullptr, "pos", QPoint(309, 140)},
        {form(), "bcInputGyakorisag", "caption", QStringLiteral(" Input Gyakoriságdiagram ")},
        {form(), "bcOutputGyakorisag", "caption", QStringLiteral(" Output Gyakoriságdiagram")},
        {form(), "btBecsuk", "text", QStringLiteral("Becsuk")},
    });
    QTabWidget* pages = kiertekeles::pcKiertekeles();
    EXPECT_EQ(pages->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Gyakoriság"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Egyebek"));
    for (TBarChart* chart : {kiertekeles::bcInputGyakorisag(), kiertekeles::bcOutputGyakorisag()}) {
        // The chart's own texts are drawn in the control's font.
        for (const QFont& font : {chart->font(), chart->chart()->titleFont(), chart->labelAxis()->labelsFont(),
                                  chart->valueAxis()->labelsFont()}) {
            EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
            EXPECT_EQ(font.pixelSize(), 11);
        }
    }
    EXPECT_EQ(form()->activeControl(), kiertekeles::tsGyakorisag());
    EXPECT_FALSE(form()->InputCsokkeno);
    EXPECT_FALSE(form()->OutputCsokkeno);

    for (TStringGrid* grid : {kiertekeles::sgInputGyakorisag(), kiertekeles::sgOutputGyakorisag()}) {
        EXPECT_EQ(grid->colCount(), 4);
        EXPECT_EQ(grid->gridRowCount(), 32);
        EXPECT_EQ(grid->cell(0, 0), "Jel");
        EXPECT_EQ(grid->cell(1, 0), "NagyDb");
        EXPECT_EQ(grid->cell(2, 0), "KisDb");
        EXPECT_EQ(grid->cell(3, 0), "Nagy+KisDb");
        EXPECT_EQ(grid->cell(0, 1), "");
        EXPECT_EQ(grid->cell(3, 26), "");
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(grid->isCornerButtonEnabled());
        EXPECT_FALSE(grid->horizontalHeader()->highlightSections());
        EXPECT_FALSE(grid->verticalHeader()->highlightSections());
        EXPECT_EQ(titleStyles(grid), std::vector<TitleStyle>(3, TitleStyle::Plain));
    }
    // Never filled: every chart and table is in its design state, visible.
    for (QWidget* control :
         std::initializer_list<QWidget*>{kiertekeles::bcInputGyakorisag(), kiertekeles::bcOutputGyakorisag(),
                                         kiertekeles::sgInputGyakorisag(), kiertekeles::sgOutputGyakorisag()})
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->colWidths(), QStringLiteral("21,64,64,72"));
    EXPECT_EQ(kiertekeles::sgOutputGyakorisag()->colWidths(), QStringLiteral("21,72,64,64"));
}

TEST_F(KiertekelesTest, ChartsOfInputOnly) {
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miBetugyakorisag());

    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsGyakorisag());
    EXPECT_TRUE(kiertekeles::bcInputGyakorisag()->isVisible());
    EXPECT_FALSE(kiertekeles::bcOutputGyakorisag()->isVisible());
    expectBars(kiertekeles::bcInputGyakorisag(), countsOf(kInputLines), kRed);
    EXPECT_EQ(InputGyakorisag[0xE1], 1); // the "á" is counted under its own code
    EXPECT_FALSE(foform::miBetugyakorisag()->isEnabled());
    EXPECT_TRUE(foform::miEgyebek()->isEnabled());
    EXPECT_TRUE(foform::miKiertekeles()->isEnabled());
}

TEST_F(KiertekelesTest, ChartsOfBothTextsAreRecountedEachTime) {
    appendLines(foform::mmInput(), kInputLines);
    appendLines(foform::mmOutput(), kOutputLines);
    choose(foform::miBetugyakorisag());
    expectBars(kiertekeles::bcInputGyakorisag(), countsOf(kInputLines), kRed);
    expectBars(kiertekeles::bcOutputGyakorisag(), countsOf(kOutputLines), kBlue);
    EXPECT_TRUE(kiertekeles::bcOutputGyakorisag()->isVisible());

    // A second fill replaces the bars; counts never accumulate.
    foform::mmOutput()->lines().append("Z");
    choose(foform::miBetugyakorisag());
    std::vector<std::string> more = kOutputLines;
    more.emplace_back("Z");
    expectBars(kiertekeles::bcOutputGyakorisag(), countsOf(more), kBlue);
    expectBars(kiertekeles::bcInputGyakorisag(), countsOf(kInputLines), kRed);
}

TEST_F(KiertekelesTest, FillsCountWhatTheDisplayedLinesHold) {
    // A hard line shown in several pieces, an empty line, and a loaded text without a final break.
    std::string wide;
    for (int i = 0; i < 30; ++i)
        wide += "Szeg\xE9lyek " + std::to_string(i) + " xYz ";
    foform::mmInput()->lines().setText(wide + "\r\n\r\nV\xE9ge");
    // Characters without a Windows-1250 byte count as "?", a surrogate pair once.
    foform::mmOutput()->setPlainText(QString::fromStdString(cp1250ToUtf8(wide)) + QStringLiteral("\n\n€č😀 Qq"));
    for (TMemo* memo : {foform::mmInput(), foform::mmOutput()})
        ASSERT_GT(memo->lines().count(), 4);

    TBetuGyakorisag input{};
    TBetuGyakorisag output{};
    Szamlal(foform::mmInput()->lines(), input);
    Szamlal(foform::mmOutput()->lines(), output);
    for (QAction* command : {foform::miBetugyakorisag(), foform::miEgyebek()}) {
        InputGyakorisag.fill(-1);
        OutputGyakorisag.fill(-1);
        foform::miBetugyakorisag()->setEnabled(true);
        choose(command);
        EXPECT_EQ(InputGyakorisag, input);
        EXPECT_EQ(OutputGyakorisag, output);
    }
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(3, 25), "60");    // "Y" 30 times, "y" 30 times
    EXPECT_EQ(kiertekeles::bcOutputGyakorisag()->bars()[16].value, 2); // "Q" and "q"
    EXPECT_EQ(OutputGyakorisag['?'], 1);
    EXPECT_EQ(OutputGyakorisag[0x80], 1); // the euro sign
    EXPECT_EQ(OutputGyakorisag[0xE8], 1);
}

TEST_F(KiertekelesTest, EmptyTextsHideChartsAndTables) {
    appendLines(foform::mmInput(), kInputLines);
    appendLines(foform::mmOutput(), kOutputLines);
    choose(foform::miEgyebek());
    QTest::mouseClick(kiertekeles::btBecsuk(), Qt::LeftButton);
    foform::mmInput()->lines().clear();
    foform::mmOutput()->lines().clear();

    // "Becsuk" enabled the evaluation menu although both texts are empty now.
    choose(foform::miBetugyakorisag());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsGyakorisag());
    EXPECT_FALSE(kiertekeles::bcInputGyakorisag()->isVisible());
    EXPECT_FALSE(kiertekeles::bcOutputGyakorisag()->isVisible());

    form()->InputCsokkeno = false;
    choose(foform::miEgyebek());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_FALSE(kiertekeles::sgInputGyakorisag()->isVisible());
    EXPECT_FALSE(kiertekeles::sgOutputGyakorisag()->isVisible());
    EXPECT_TRUE(form()->InputCsokkeno); // set also for a table left hidden
    EXPECT_TRUE(form()->OutputCsokkeno);
    // A hidden table keeps what it showed.
    expectRowsIntact(kiertekeles::sgInputGyakorisag(), countsOf(kInputLines));
}

TEST_F(KiertekelesTest, TablesFilledInLetterOrder) {
    appendLines(foform::mmInput(), kInputLines);
    appendLines(foform::mmOutput(), kOutputLines);
    choose(foform::miEgyebek());

    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_TRUE(form()->InputCsokkeno);
    EXPECT_TRUE(form()->OutputCsokkeno);
    EXPECT_FALSE(foform::miBetugyakorisag()->isEnabled());
    EXPECT_TRUE(foform::miEgyebek()->isEnabled());
    for (auto [grid, lines] : {std::pair{kiertekeles::sgInputGyakorisag(), kInputLines},
                               std::pair{kiertekeles::sgOutputGyakorisag(), kOutputLines}}) {
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(letters(grid), alphabet());
        expectRowsIntact(grid, countsOf(lines));
    }
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(1, 1), "2"); // "A": 2, 1, 3
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(2, 1), "1");
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(3, 1), "3");
}

TEST_F(KiertekelesTest, TitleClicksSortAlternatelyPerTable) {
    appendLines(foform::mmInput(), kInputLines);
    appendLines(foform::mmOutput(), kOutputLines);
    choose(foform::miEgyebek());
    TStringGrid* out = kiertekeles::sgOutputGyakorisag();
    const Counts counts = countsOf(kOutputLines);

    // "NagyDb" descending: C 3, Z 2, A 1, Q 1, then the zeros; A before Q as A was found first.
    clickHeader(out, true, 1);
    EXPECT_EQ(titleStyles(out), (std::vector{TitleStyle::BoldItalic, TitleStyle::Plain, TitleStyle::Plain}));
    std::vector<std::string> order = letters(out);
    EXPECT_EQ(std::vector(order.begin(), order.begin() + 4), (std::vector<std::string>{"C", "Z", "A", "Q"}));
    expectRowsIntact(out, counts);
    EXPECT_FALSE(form()->OutputCsokkeno);
    EXPECT_TRUE(form()->InputCsokkeno); // the other table keeps its own direction

    // "KisDb" now ascending: the zeros first, the largest last.
    clickHeader(out, true, 2);
    EXPECT_EQ(titleStyles(out), (std::vector{TitleStyle::Plain, TitleStyle::BoldItalic, TitleStyle::Plain}));
    std::vector<int> values = columnValues(out, 2);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(letters(out).back(), "A");
    expectRowsIntact(out, counts);
    EXPECT_TRUE(form()->OutputCsokkeno);

    // "Nagy+KisDb" descending keeps every letter with its own counts.
    clickHeader(out, true, 3);
    values = columnValues(out, 3);
    EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend()));
    EXPECT_EQ(std::vector(values.begin(), values.begin() + 4), (std::vector{6, 6, 4, 2}));
    expectRowsIntact(out, counts);

    // The input table's first sort is still descending.
    clickHeader(kiertekeles::sgInputGyakorisag(), true, 3);
    order = letters(kiertekeles::sgInputGyakorisag());
    EXPECT_EQ(std::vector(order.begin(), order.begin() + 2), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(form()->InputCsokkeno);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(KiertekelesTest, LetterCellClicks) {
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miEgyebek());
    TStringGrid* in = kiertekeles::sgInputGyakorisag();

    // The letter cell of row 2 acts as the title of "KisDb": descending by the small letters.
    clickHeader(in, false, 2);
    EXPECT_EQ(titleStyles(in), (std::vector{TitleStyle::Plain, TitleStyle::BoldItalic, TitleStyle::Plain}));
    std::vector<std::string> order = letters(in);
    EXPECT_EQ(std::vector(order.begin(), order.begin() + 4), (std::vector<std::string>{"A", "D", "L", "R"}));
    EXPECT_FALSE(form()->InputCsokkeno);
    EXPECT_TRUE(m_boxes.empty());

    // Row 4 names no count column: the list error reaches the top-level report; the titles are
    // plain, nothing moves, the direction stays.
    clickHeader(in, false, 4);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].kind, MessageBoxSeam::Box::ErrorReport);
    EXPECT_EQ(m_boxes[0].text.rfind("List index (3) out of bounds.\r\r", 0), 0u) << m_boxes[0].text;
    EXPECT_EQ(titleStyles(in), std::vector<TitleStyle>(3, TitleStyle::Plain));
    EXPECT_EQ(letters(in), order);
    EXPECT_FALSE(form()->InputCsokkeno);

    // The last letter row, scrolled into view, fails the same way.
    in->scrollToBottom();
    clickHeader(in, false, 31);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text.rfind("List index (30) out of bounds.", 0), 0u) << m_boxes[1].text;
    EXPECT_EQ(letters(in), order);
}

TEST_F(KiertekelesTest, ClicksThatRaiseNoHeaderEvent) {
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miEgyebek());
    TStringGrid* in = kiertekeles::sgInputGyakorisag();
    std::vector<std::pair<bool, int>> events;
    QObject::connect(in, &TStringGrid::headerClick,
                     [&](bool isColumn, int index) { events.emplace_back(isColumn, index); });

    // The corner cell "Jel", a release in another section, a right button, a normal cell.
    QAbstractButton* corner = in->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton);
    clickHeader(in, true, 1, 2);
    clickHeader(in, false, 1, 2);
    QTest::mouseClick(in->horizontalHeader()->viewport(), Qt::RightButton, {},
                      QPoint(in->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, in->visualRect(in->model()->index(0, 0)).center());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(letters(in), alphabet());
    EXPECT_TRUE(form()->InputCsokkeno);
    EXPECT_EQ(titleStyles(in), std::vector<TitleStyle>(3, TitleStyle::Plain));

    // The events that do come, for both kinds of header cell.
    clickHeader(in, true, 3);
    clickHeader(in, false, 1);
    EXPECT_EQ(events, (std::vector<std::pair<bool, int>>{{true, 3}, {false, 1}}));
}

TEST_F(KiertekelesTest, RefillRestoresLetterOrder) {
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miEgyebek());
    TStringGrid* in = kiertekeles::sgInputGyakorisag();
    clickHeader(in, true, 3);
    clickHeader(in, true, 1);
    ASSERT_NE(letters(in), alphabet());
    ASSERT_TRUE(form()->InputCsokkeno);

    // Chosen from the main window while the evaluation window is open: it is refilled, not raised.
    FoForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FoForm));
    choose(foform::miEgyebek());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), FoForm);
    EXPECT_EQ(letters(in), alphabet());
    EXPECT_EQ(titleStyles(in), std::vector<TitleStyle>(3, TitleStyle::Plain));
    EXPECT_TRUE(form()->InputCsokkeno);
    clickHeader(in, true, 1);
    EXPECT_EQ(letters(in)[0], "A"); // descending again: "A" has the most capitals
    EXPECT_EQ(letters(in)[1], "B");
}

TEST_F(KiertekelesTest, SortingNeverFilledTableShowsEveryFailedComparison) {
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miBetugyakorisag());
    // The page "Egyebek" brought up by a tab click: nothing refills it.
    QTabBar* tabs = kiertekeles::pcKiertekeles()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());

    TStringGrid* in = kiertekeles::sgInputGyakorisag();
    clickHeader(in, true, 2);
    ASSERT_EQ(m_boxes.size(), 325u);
    for (const MessageBoxSeam::Box& box : m_boxes) {
        EXPECT_EQ(box.kind, MessageBoxSeam::Box::Message);
        EXPECT_EQ(box.text, ",");
    }
    for (int r = 1; r <= 31; ++r)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(in->cell(c, r), "");
    EXPECT_TRUE(form()->InputCsokkeno); // false before, inverted after the sort
}

TEST_F(KiertekelesTest, BecsukAndFrameClose) {
    // Both texts empty: "Becsuk" still enables the three items.
    foform::miBetugyakorisag()->setEnabled(true);
    foform::miKiertekeles()->setEnabled(true);
    choose(foform::miBetugyakorisag());
    foform::miKiertekeles()->setEnabled(false);
    foform::miEgyebek()->setEnabled(false);
    QTest::mouseClick(kiertekeles::btBecsuk(), Qt::LeftButton);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_TRUE(foform::miKiertekeles()->isEnabled());
    EXPECT_TRUE(foform::miBetugyakorisag()->isEnabled());
    EXPECT_TRUE(foform::miEgyebek()->isEnabled());

    // The frame's close button only hides: the menu stays as it was.
    appendLines(foform::mmInput(), kInputLines);
    choose(foform::miBetugyakorisag());
    EXPECT_TRUE(form()->close());
    EXPECT_FALSE(form()->isVisible());
    EXPECT_FALSE(foform::miBetugyakorisag()->isEnabled());
    EXPECT_TRUE(foform::miEgyebek()->isEnabled());
    EXPECT_TRUE(FoForm->isVisible());
    // Contents survive hiding.
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars().size(), 26u);
}

TEST_F(KiertekelesTest, ActivationRefillsThePageOfTheActiveSheet) {
    appendLines(foform::mmInput(), {"AB"});
    choose(foform::miBetugyakorisag());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    ASSERT_EQ(kiertekeles::bcInputGyakorisag()->bars()[2].value, 0);

    // A tab click only changes the page.
    QTabBar* tabs = kiertekeles::pcKiertekeles()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(0, 1), "");

    // Back from the main window, whose input changed: the sheet "Gyakoriság" is still the active
    // control, so the charts come to the front and are counted again.
    appendLines(foform::mmInput(), {"CCC"});
    ASSERT_TRUE(foform::miBetugyakorisag()->isEnabled());
    returnToEvaluationWindow();
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsGyakorisag());
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[2].value, 3);
    EXPECT_FALSE(foform::miBetugyakorisag()->isEnabled());

    // Once a table has the focus, activation refills nothing.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    TStringGrid* in = kiertekeles::sgInputGyakorisag();
    QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, in->visualRect(in->model()->index(0, 0)).center());
    EXPECT_EQ(form()->activeControl(), in);
    appendLines(foform::mmInput(), {"D"});
    returnToEvaluationWindow();
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[3].value, 0);
}

// The charts are panels: a click leaves the focus where it was and Tab passes them by, so the
// sheet stays the active control and the next activation counts the charts again.
TEST_F(KiertekelesTest, ChartsNeverTakeTheFocus) {
    appendLines(foform::mmInput(), {"AB"});
    choose(foform::miBetugyakorisag());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    returnToEvaluationWindow();
    ASSERT_EQ(QApplication::focusWidget(), kiertekeles::tsGyakorisag());

    for (const char* name : {"bcInputGyakorisag", "bcOutputGyakorisag"}) {
        auto* chart = form()->findChild<TBarChart*>(QString::fromLatin1(name));
        chart->setVisible(true);
        QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewport()->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), kiertekeles::tsGyakorisag()) << name;
    }
    FoForm->findChild<TMemo*>(QStringLiteral("mmInput"))->lines().setText("ZZZZ");
    returnToEvaluationWindow();
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[25].value, 4);

    // Tab goes round the window's tab stops and never lands in a chart.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        for (auto* chart : form()->findChildren<TBarChart*>())
            EXPECT_FALSE(focus == chart || chart->isAncestorOf(focus))
                << "Tab " << i << " reached " << chart->objectName().toStdString();
    }
}

// A chart's context menu copies it as an image; the popup gives the chart no focus and leaves the
// window's activation alone, so coming back to the window still counts the charts again.
TEST_F(KiertekelesTest, ChartContextMenuCopiesTheImageAndTheRecountOnReturnStays) {
    appendLines(foform::mmInput(), {"AB"});
    choose(foform::miBetugyakorisag());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    returnToEvaluationWindow();
    ASSERT_EQ(QApplication::focusWidget(), kiertekeles::tsGyakorisag());

    TBarChart* chart = kiertekeles::bcInputGyakorisag();
    QApplication::clipboard()->clear();
    QStringList items;
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (const QAction* item : menu->actions())
            items << item->text();
        menu->actions().constFirst()->trigger();
        menu->close();
    });
    const QPoint middle = chart->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, chart->viewport()->mapToGlobal(middle));
    QApplication::sendEvent(chart->viewport(), &event);
    EXPECT_EQ(items, QStringList({QStringLiteral("Kép másolása"), QStringLiteral("Mentés képként...")}));
    EXPECT_EQ(QApplication::clipboard()->image().size(), chart->size() * chart->devicePixelRatio());
    EXPECT_NE(QApplication::focusWidget(), chart);
    EXPECT_EQ(form()->focusWidget(), kiertekeles::tsGyakorisag());

    foform::mmInput()->lines().setText("ZZZZ");
    returnToEvaluationWindow();
    EXPECT_EQ(QApplication::focusWidget(), kiertekeles::tsGyakorisag());
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[25].value, 4);
}

// Ctrl+A and Ctrl+C copy a letter table with its titles, ready to paste into a spreadsheet.
TEST_F(KiertekelesTest, LetterTableCopiesAsTabSeparatedCells) {
    appendLines(foform::mmInput(), {"AaB"});
    choose(foform::miEgyebek());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    TStringGrid* in = kiertekeles::sgInputGyakorisag();
    in->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(in, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(in, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("\tNagyDb\tKisDb\tNagy+KisDb"));
    EXPECT_EQ(lines[1], QStringLiteral("A\t1\t1\t2"));
    EXPECT_EQ(lines[2], QStringLiteral("B\t1\t0\t1"));
    EXPECT_EQ(lines[3], QStringLiteral("C\t0\t0\t0"));
}

TEST_F(KiertekelesTest, PageChangesLeaveTheActiveSheetAsItWas) {
    appendLines(foform::mmInput(), {"AB"});
    choose(foform::miBetugyakorisag());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    // Brought back once: the sheet "Gyakoriság" takes the focus now.
    returnToEvaluationWindow();
    ASSERT_EQ(QApplication::focusWidget(), kiertekeles::tsGyakorisag());

    // Neither a tab click nor a fill command hands the focus to the other page.
    QTabBar* tabs = kiertekeles::pcKiertekeles()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_EQ(form()->activeControl(), kiertekeles::tsGyakorisag());
    choose(foform::miEgyebek());
    EXPECT_EQ(form()->activeControl(), kiertekeles::tsGyakorisag());

    // So the next activation brings the charts to the front again, counted anew.
    appendLines(foform::mmInput(), {"CCC"});
    returnToEvaluationWindow();
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsGyakorisag());
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[2].value, 3);
}

TEST_F(KiertekelesTest, ShowingRunsTheSheetEnterInsideTheCommand) {
    // The first command shows the window while "Gyakoriság" has never been in front: no refill.
    appendLines(foform::mmInput(), {"AB"});
    choose(foform::miEgyebek());
    EXPECT_TRUE(kiertekeles::bcInputGyakorisag()->bars().empty());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());

    appendLines(foform::mmInput(), {"CCC"});
    choose(foform::miBetugyakorisag());
    ASSERT_EQ(kiertekeles::bcInputGyakorisag()->bars()[2].value, 3);
    form()->close();
    appendLines(foform::mmInput(), {"DDDD"});

    // Shown again by "&Egyebek...": the charts are counted inside its first step, then the
    // command goes on and its own page wins.
    choose(foform::miEgyebek());
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
    EXPECT_EQ(kiertekeles::bcInputGyakorisag()->bars()[3].value, 4);
    EXPECT_EQ(kiertekeles::sgInputGyakorisag()->cell(3, 4), "4");
    // The real activation that follows the show runs nothing more.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    QTest::qWait(20);
    EXPECT_EQ(kiertekeles::pcKiertekeles()->currentWidget(), kiertekeles::tsEgyebek());
}

TEST_F(KiertekelesTest, KeyFieldLosesTheFocusAsTheWindowComesUp) {
    // With a key and the key field focused, showing the window takes the focus away from it, so
    // the input is encoded inside the command, before the charts count the output.
    appendLines(foform::mmInput(), {"AB"});
    foform::edKulcs()->setFocus();
    QTest::keyClicks(foform::edKulcs(), QStringLiteral("A"));
    ASSERT_TRUE(foform::miKodolas()->isEnabled());
    ASSERT_EQ(foform::mmOutput()->lines().count(), 0);
    foform::miBetugyakorisag()->setEnabled(true);
    foform::miKiertekeles()->setEnabled(true);
    choose(foform::miBetugyakorisag());
    ASSERT_EQ(foform::mmOutput()->lines().count(), 1);
    EXPECT_EQ(foform::mmOutput()->lines().line(0), "\xC1"
                                                   "C"); // "AB" moved one place: "ÁC"
    EXPECT_EQ(kiertekeles::bcOutputGyakorisag()->bars()[2].value, 1);
    EXPECT_TRUE(kiertekeles::bcOutputGyakorisag()->isVisible());

    // "Becsuk" gives the activation back to the main window, whose key field encodes again.
    foform::mmOutput()->lines().clear();
    QTest::mouseClick(kiertekeles::btBecsuk(), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeWindow(), FoForm);
    EXPECT_EQ(foform::mmOutput()->lines().count(), 1);
}

} // namespace
