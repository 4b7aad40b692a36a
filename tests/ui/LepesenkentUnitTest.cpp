// The step-by-step window driven through its real widgets: opened from the evaluation menu over the
// main window's input, key and switches; every step against the transform; stepping, jumping and
// playing; printing the page; the window asking for the text again after the main window changed it.

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Betusor.h"
#include "core/CipherStep.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"
#include "ui/ProgramStart.h"
#include "ui/StepRing.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/PagePrint.h"

#include "tests/common/WindowControls.h"
#include "tests/ui/ProgramWindowsTest.h"

namespace {

class LepesenkentTest : public ProgramWindowsTest {
protected:
    // Input and key as the main window holds them, then the window opened from the menu.
    static void open(const std::string& text, const std::string& key) {
        foform::mmInput()->lines().setText(text);
        foform::edKulcs()->setText(cp1250ToQString(key));
        ASSERT_TRUE(foform::miLepesenkent()->isEnabled());
        foform::miLepesenkent()->trigger();
        ASSERT_TRUE(LepesenkentForm->isVisible());
    }

    // The strip's column of the current character (its number is the place box's value).
    static int currentColumn() {
        const QTableWidget* strip = lepesenkent::sgSav();
        const qulonglong index = static_cast<qulonglong>(lepesenkent::sePozicio()->value() - 1);
        for (int c = 0; c < strip->columnCount(); ++c) {
            const QTableWidgetItem* item = strip->item(0, c);
            if (item->data(Qt::UserRole).isValid() && item->data(Qt::UserRole).toULongLong() == index)
                return c;
        }
        return -1;
    }
    static QString stripCell(int row) { return lepesenkent::sgSav()->item(row, currentColumn())->text(); }
    static int place() { return lepesenkent::sePozicio()->value(); }
};

// The contrast of two colours as the accessibility guidelines measure it: 4.5 and over reads well.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A character as the strip shows it: a space made visible.
QString shownAs(char c) {
    return c == ' ' ? QStringLiteral("␣") : cp1250ToQString(std::string_view(&c, 1));
}

struct WindowCase {
    const char* name;
    bool hungarian;
    bool fromZero;
    bool decode;
    const char* key;
    const char* text;
};

const WindowCase kWindowCases[] = {
    {"HungarianFromOneEncode", true, false, false, "K\xF6r 1", "\xC1rv\xEDz Zz!\r\n\r\n\xD6\xD5 42, z"},
    {"HungarianFromZeroDecode", true, true, true, "K\xF6r 1", "\xC1rv\xEDz Zz!\r\n\r\n\xD6\xD5 42, z"},
    {"EnglishFromZeroEncode", false, true, false, "k\xE9y", "Attack at dawn.\r\n\xE1 Zz"},
    {"EnglishFromOneDecode", false, false, true, "k\xE9y", "Attack at dawn.\r\n\xE1 Zz"},
};

class LepesenkentSteps : public LepesenkentTest, public ::testing::WithParamInterface<WindowCase> {};

// Stepped forward through the whole text, each step shows the transform's own byte, with the key
// character the transform uses there.
TEST_P(LepesenkentSteps, EveryStepShowsTheTransformsResult) {
    const WindowCase& c = GetParam();
    setSwitches(c.hungarian, c.fromZero);
    open(c.text, c.key);
    if (c.decode)
        QTest::mouseClick(lepesenkent::cbDekodolas(), Qt::LeftButton);
    const CipherSettings settings{c.hungarian ? &Ring::hungarian() : &Ring::english(), c.fromZero};
    MemoryLines input(c.text);
    MemoryLines output;
    SzovegKodol(input, c.key, c.decode ? -1 : +1, output, settings);
    const StepText in(input.text());
    const StepText out(output.text());
    ASSERT_EQ(lepesenkent::sePozicio()->maximum(), static_cast<int>(in.characters()));
    for (std::size_t i = 0; i < in.characters(); ++i) {
        ASSERT_EQ(place(), static_cast<int>(i + 1));
        EXPECT_EQ(stripCell(0), shownAs(in.character(i))) << i;
        EXPECT_EQ(stripCell(1), shownAs(StepText::keyFor(c.key, i))) << i;
        EXPECT_EQ(stripCell(2), shownAs(out.character(i))) << i;
        QTest::mouseClick(lepesenkent::btElore(), Qt::LeftButton);
    }
    EXPECT_EQ(place(), static_cast<int>(in.characters())) << "Előre stops at the last character";
}

INSTANTIATE_TEST_SUITE_P(Lepesenkent, LepesenkentSteps, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(LepesenkentTest, StripShowsLineBreaksWithoutAKeyCharacter) {
    setSwitches(true, false);
    open("ab\r\ncd", "XYZ");
    lepesenkent::sePozicio()->setValue(3);
    const QTableWidget* strip = lepesenkent::sgSav();
    const int current = currentColumn();
    ASSERT_GT(current, 0);
    // Before "c": the line break, showing no key character; "c" takes the third key character.
    EXPECT_EQ(strip->item(0, current - 1)->text(), QStringLiteral("↵"));
    EXPECT_TRUE(strip->item(1, current - 1)->text().isEmpty());
    EXPECT_EQ(stripCell(1), QStringLiteral("Z"));
    EXPECT_EQ(strip->columnCount(), 5);
}

TEST_F(LepesenkentTest, SentenceTellsTheNumbersAndWhyTheCaseChanged) {
    setSwitches(true, false);
    open("Z", "A");
    const QString encoded = lepesenkent::lbLepes()->text();
    EXPECT_TRUE(encoded.contains(QStringLiteral("„Z” a gyűrű 35. helyén áll"))) << encoded.toStdString();
    EXPECT_TRUE(encoded.contains(QStringLiteral("35 + 1 = 36"))) << encoded.toStdString();
    EXPECT_TRUE(encoded.contains(QStringLiteral("Nagybetűből kisbetű lett"))) << encoded.toStdString();
    QTest::mouseClick(lepesenkent::cbDekodolas(), Qt::LeftButton);
    const QString decoded = lepesenkent::lbLepes()->text();
    EXPECT_TRUE(decoded.contains(QStringLiteral("35 − 1 = 34"))) << decoded.toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("„Y”"))) << decoded.toStdString();
    EXPECT_FALSE(decoded.contains(QStringLiteral("lett:"))) << decoded.toStdString();
}

// The sentences in the program's voice: each begins with a capital, no "a(z)" stands for an article,
// negative numbers have the minus sign, and the key-origin switch is named as the main window names it.
TEST_F(LepesenkentTest, SentencesBeginWithACapitalAndNameTheSwitchAsTheMainWindow) {
    setSwitches(true, true);
    open(" c", "1"); // a key character outside the ring: place 0, shift -1 from zero
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("„Nullától-e?” bejelölve")))
        << lepesenkent::lbAllapot()->text().toStdString();
    const QString space = lepesenkent::lbLepes()->text();
    EXPECT_TRUE(space.contains(QStringLiteral("\n\nA szóköz nem betűje a gyűrűnek"))) << space.toStdString();

    QTest::mouseClick(lepesenkent::btElore(), Qt::LeftButton);
    const QString letter = lepesenkent::lbLepes()->text();
    EXPECT_TRUE(letter.contains(QStringLiteral("eltolása −1 („Nullától-e?” bejelölve"))) << letter.toStdString();
    EXPECT_TRUE(letter.contains(QStringLiteral("(−1)"))) << letter.toStdString();
    const QString lead = control<QLabel>(LepesenkentForm, "lbTabla")->text();
    EXPECT_TRUE(lead.contains(QStringLiteral("Így a szöveg betűjéből („c”) ez lesz: „b”."))) << lead.toStdString();
    for (const QString& text : {space, letter, lead, lepesenkent::lbAllapot()->text()}) {
        EXPECT_FALSE(text.contains(QStringLiteral("(z)"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("-1"))) << text.toStdString();
    }
}

TEST_F(LepesenkentTest, TableHasTheRingAndMarksTheKeyRowAndTheTextColumn) {
    setSwitches(false, false);
    open("b", "C");
    QAbstractItemModel* table = lepesenkent::sgTabla()->model();
    EXPECT_EQ(table->rowCount(), 52);
    EXPECT_EQ(table->columnCount(), 52);
    // Key "C" is row 3, text "b" column 28; where they meet stands the result "e".
    const QModelIndex meet = table->index(2, 27);
    EXPECT_EQ(meet.data().toString(), QStringLiteral("e"));
    EXPECT_TRUE(meet.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(table->index(2, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(table->index(0, 27).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(table->index(0, 0).data(Qt::BackgroundRole).isValid());
    // Decoding marks the result's column: the cell in the key's row holds the text letter.
    QTest::mouseClick(lepesenkent::cbDekodolas(), Qt::LeftButton);
    EXPECT_TRUE(table->index(2, 24).data(Qt::BackgroundRole).isValid()); // "Y" = "b" - 3
    EXPECT_EQ(table->index(2, 24).data().toString(), QStringLiteral("b"));

    activate(FoForm);
    setSwitches(true, false);
    activate(LepesenkentForm);
    EXPECT_EQ(table->rowCount(), 70);
}

// The table page shows the current cell whenever it is shown, drawn whole: the first time after steps
// on the ring page, and again after the window was activated anew and took a changed text.
TEST_F(LepesenkentTest, TheTablePageShowsTheCurrentCellWheneverItIsShown) {
    setSwitches(true, false);
    const std::string text = std::string(30, 'a') + "\xFB"; // "ű", the last column
    open(text, "\xD6");                                     // "Ö"
    QTableView* view = lepesenkent::sgTabla();
    const Ring& ring = Ring::hungarian();
    const QModelIndex cell = view->model()->index(ring.position('\xD6') - 1, ring.position('\xFB') - 1);
    const auto cellShownWhole = [&] {
        QApplication::processEvents();
        const QRect area = view->viewport()->rect();
        EXPECT_TRUE(area.contains(view->visualRect(cell)))
            << "the cell at " << view->visualRect(cell).x() << ", " << view->visualRect(cell).y();
        // The cells fill the view: no blank band beyond the last row or column.
        for (const QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
            const int shown = header->orientation() == Qt::Horizontal ? area.width() : area.height();
            EXPECT_GE(header->offset(), 0);
            EXPECT_LE(header->offset() + shown, header->length()) << header->orientation();
        }
        EXPECT_EQ(view->horizontalHeader()->logicalIndexAt(view->visualRect(cell).center().x()), cell.column());
    };
    lepesenkent::pcLepesenkent()->setCurrentIndex(0);
    for (int i = 0; i < 30; ++i)
        QTest::mouseClick(lepesenkent::btElore(), Qt::LeftButton);
    lepesenkent::pcLepesenkent()->setCurrentIndex(1);
    cellShownWhole();

    view->scrollToTop();
    lepesenkent::pcLepesenkent()->setCurrentIndex(0);
    activate(FoForm);
    foform::mmInput()->lines().setText("b" + text);
    activate(LepesenkentForm);
    QTest::mouseClick(lepesenkent::btElore(), Qt::LeftButton);
    lepesenkent::pcLepesenkent()->setCurrentIndex(1);
    cellShownWhole();
}

// A selection in the strip goes with the step: it would hide the current column.
TEST_F(LepesenkentTest, AStepClearsTheStripsSelection) {
    open("abcdef", "k");
    lepesenkent::sgSav()->setFocus();
    QTest::keyClick(lepesenkent::sgSav(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(lepesenkent::sgSav()->selectionModel()->hasSelection());
    QTest::mouseClick(lepesenkent::btElore(), Qt::LeftButton);
    EXPECT_EQ(place(), 2);
    EXPECT_FALSE(lepesenkent::sgSav()->selectionModel()->hasSelection());
}

TEST_F(LepesenkentTest, KeysStepAndJumpThePlaceBoxGoesAnywhere) {
    open("abcdef\r\nghij", "k");
    QWidget* window = LepesenkentForm;
    lepesenkent::sgSav()->setFocus();
    QTest::keyClick(window->focusWidget(), Qt::Key_Right);
    QTest::keyClick(window->focusWidget(), Qt::Key_Right);
    EXPECT_EQ(place(), 3);
    QTest::keyClick(window->focusWidget(), Qt::Key_Left);
    EXPECT_EQ(place(), 2);
    QTest::keyClick(window->focusWidget(), Qt::Key_End);
    EXPECT_EQ(place(), 10);
    EXPECT_EQ(stripCell(0), QStringLiteral("j"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Home);
    EXPECT_EQ(place(), 1);
    QTest::mouseClick(lepesenkent::btVissza(), Qt::LeftButton);
    EXPECT_EQ(place(), 1) << "Vissza stops at the first character";
    lepesenkent::sePozicio()->setValue(8);
    EXPECT_EQ(stripCell(0), QStringLiteral("h"));
}

// As it opens, the arrow keys step from wherever the focus starts; Escape closes the window.
TEST_F(LepesenkentTest, ArrowsStepFromTheOpeningFocusAndEscapeCloses) {
    open("abcdef", "k");
    ASSERT_TRUE(QTest::qWaitForWindowActive(LepesenkentForm));
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(LepesenkentForm->isAncestorOf(start));
    QTest::keyClick(start, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(place(), 3) << "focus on " << start->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(place(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(LepesenkentForm->isVisible());
}

TEST_F(LepesenkentTest, PlayingStepsOnItsOwnAndStopsAtTheEndOrOnAKey) {
    open("abcdefghijklmnopqrst", "k");
    lepesenkent::seSebesseg()->setValue(20);
    QTest::mouseClick(lepesenkent::btLejatszas(), Qt::LeftButton);
    EXPECT_EQ(lepesenkent::btLejatszas()->text(), QStringLiteral("&Megállítás"));
    ASSERT_TRUE(QTest::qWaitFor([] { return place() >= 3; }, 2000));
    QTest::keyClick(lepesenkent::sgSav(), Qt::Key_Space);
    EXPECT_EQ(lepesenkent::btLejatszas()->text(), QStringLiteral("&Lejátszás"));
    const int stoppedAt = place();
    QTest::qWait(200);
    EXPECT_EQ(place(), stoppedAt) << "a key stops the playing and does not step";

    QTest::mouseClick(lepesenkent::btLejatszas(), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return lepesenkent::btLejatszas()->text() == QStringLiteral("&Lejátszás"); }, 5000));
    EXPECT_EQ(place(), 20) << "playing stops at the last character";
}

TEST_F(LepesenkentTest, ChangesInTheMainWindowAreTakenOnActivationOrRefresh) {
    setSwitches(true, false);
    open("abc", "k");
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("3 karakter")));
    activate(FoForm);
    foform::mmInput()->lines().setText("abcdef");
    QTest::keyClicks(foform::edKulcs(), QStringLiteral("x"));
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("3 karakter"))) << "not before it is used";
    activate(LepesenkentForm);
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("6 karakter")));
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("„kx” kulccsal")));

    activate(FoForm);
    QTest::mouseClick(foform::cbNullatol(), Qt::LeftButton);
    activate(LepesenkentForm);
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("„Nullától-e?” bejelölve")));
    // A switch changed while the window stays active: "Frissítés" takes it.
    QTest::mouseClick(foform::cbMagyarABC(), Qt::LeftButton);
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("magyar")));
    QTest::mouseClick(lepesenkent::btFrissites(), Qt::LeftButton);
    EXPECT_TRUE(lepesenkent::lbAllapot()->text().contains(QStringLiteral("az angol ábécé 52 betűs")));

    // With the key gone there is nothing to step, and nothing breaks.
    foform::edKulcs()->clear();
    QTest::mouseClick(lepesenkent::btFrissites(), Qt::LeftButton);
    EXPECT_FALSE(lepesenkent::btElore()->isEnabled());
    EXPECT_EQ(lepesenkent::sgSav()->columnCount(), 0);
}

TEST_F(LepesenkentTest, EveryControlHasAnAccessibleNameAndOneInstanceIsReused) {
    open("abc", "k");
    const QWidget* controls[] = {lepesenkent::sePozicio(),
                                 lepesenkent::btVissza(),
                                 lepesenkent::btElore(),
                                 lepesenkent::btLejatszas(),
                                 lepesenkent::seSebesseg(),
                                 lepesenkent::cbDekodolas(),
                                 lepesenkent::sgSav(),
                                 lepesenkent::pcLepesenkent(),
                                 lepesenkent::sgTabla(),
                                 lepesenkent::btFrissites(),
                                 lepesenkent::btBezar(),
                                 control<QWidget>(LepesenkentForm, "bcGyuru"),
                                 control<QWidget>(LepesenkentForm, "btNyomtatas")};
    for (const QWidget* control : controls)
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    // The sentence can be reached and read, and the ring's context menu reached, from the keyboard.
    EXPECT_TRUE(lepesenkent::lbLepes()->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(control<QWidget>(LepesenkentForm, "bcGyuru")->focusPolicy() & Qt::TabFocus);
    TLepesenkentForm* first = LepesenkentForm;
    activate(FoForm);
    foform::miLepesenkent()->trigger();
    EXPECT_EQ(LepesenkentForm, first);
    EXPECT_TRUE(LepesenkentForm->isActiveWindow());
}

// "Nyomtatás..." in this window and in the key-recovery window prints the page in front through the
// print dialog; a PDF file is one of its printers. A cancelled dialog prints nothing.
TEST_F(LepesenkentTest, PrintButtonsPrintThePageShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    open("abc", "k");
    QString target;
    bool accept = true;
    PrintDialogSeam::setAnswerer([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return accept;
    });
    const std::pair<QWidget*, const char*> windows[] = {{LepesenkentForm, "steps.pdf"}, {KulcsfejtesForm, "key.pdf"}};
    for (const auto& [window, name] : windows) {
        target = dir.filePath(QLatin1String(name));
        QTest::mouseClick(control<QPushButton>(window, "btNyomtatas"), Qt::LeftButton);
        QFile pdf(target);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << name;
        EXPECT_GT(pdf.size(), 1000) << name;
    }
    accept = false;
    target = dir.filePath(QStringLiteral("cancelled.pdf"));
    QTest::mouseClick(lepesenkent::btFrissites(), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(LepesenkentForm, "btNyomtatas"), Qt::LeftButton);
    PrintDialogSeam::clearAnswerer();
    EXPECT_FALSE(QFile::exists(target));
}

// At the end of a text of millions of characters, at any width, each place over the strip is written
// whole, and the place box writes it as the lead beside it does.
TEST_F(LepesenkentTest, PlacesOfALongTextAreWrittenWhole) {
    std::string text(5019523, 'a');
    for (std::size_t i = 70; i < text.size(); i += 72)
        text.replace(i - 2, 2, "\r\n");
    LepesenkentForm->showSteps(text, "kulcs", CipherSettings{});
    const std::size_t characters = StepText(text).characters();
    const QString last = QLocale(QLocale::Hungarian).toString(static_cast<qulonglong>(characters));
    lepesenkent::sePozicio()->setValue(lepesenkent::sePozicio()->maximum());
    EXPECT_EQ(lepesenkent::sePozicio()->text(), last);
    EXPECT_EQ(control<QLabel>(LepesenkentForm, "lbHossz")->text(), QStringLiteral("/ ") + last);
    for (const int width : {620, 860, 1340}) {
        LepesenkentForm->resize(width, 640);
        QTest::qWait(20);
        const QTableWidget* strip = lepesenkent::sgSav();
        const QHeaderView* header = strip->horizontalHeader();
        ASSERT_GE(strip->columnCount(), 3) << width;
        EXPECT_EQ(strip->horizontalHeaderItem(strip->columnCount() - 1)->text(), last) << width;
        for (int c = 0; c < strip->columnCount(); ++c) {
            const QTableWidgetItem* item = strip->horizontalHeaderItem(c);
            EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()), header->sectionSize(c) - 4)
                << width << ": " << item->text().toStdString();
        }
    }
}

// Punctuation and other characters outside the ring read well, on the highlight too.
TEST_F(LepesenkentTest, CharactersOutsideTheRingKeepTheirContrast) {
    open("Igen, a pont. Vége", "kulcs");
    for (const int at : {5, 13}) {
        lepesenkent::sePozicio()->setValue(at);
        const QTableWidget* strip = lepesenkent::sgSav();
        const QColor base = strip->palette().color(QPalette::Base);
        const QColor ink = strip->palette().color(QPalette::Text);
        for (int c = 0; c < strip->columnCount(); ++c)
            for (int row = 0; row < 3; ++row) {
                const QTableWidgetItem* item = strip->item(row, c);
                const QColor fore = item->foreground().style() == Qt::NoBrush ? ink : item->foreground().color();
                const QColor back = item->background().style() == Qt::NoBrush ? base : item->background().color();
                EXPECT_GE(contrast(fore, back), 4.5) << "\"" << item->text().toStdString() << "\" in column " << c;
            }
    }
    EXPECT_EQ(stripCell(0), QStringLiteral("."));
}

// The ring's letters are never smaller than the window's text, and the ring grows with the window.
TEST_F(LepesenkentTest, RingLettersAreAtLeastTheWindowsTextAndGrowWithIt) {
    open("Árvíztűrő tükörfúrógép", "kulcs");
    const auto* ring = control<StepRing>(LepesenkentForm, "bcGyuru");
    const int text = QFontInfo(LepesenkentForm->font()).pixelSize();
    int previous = 0;
    for (const QSize size : {QSize(600, 440), QSize(1024, 700), QSize(1600, 1100)}) {
        LepesenkentForm->resize(size);
        QTest::qWait(20);
        EXPECT_GE(ring->letterPixelSize(), text) << size.width();
        EXPECT_GE(ring->width(), ring->minimumSizeHint().width()) << "the page scrolls rather than shrink it";
        EXPECT_GE(ring->letterPixelSize(), previous);
        previous = ring->letterPixelSize();
    }
    EXPECT_GT(previous, text) << "a large window has a larger ring";
}

} // namespace
