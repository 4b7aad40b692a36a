// The key-recovery window driven through its real widgets: opened from the evaluation menu over the
// input's ciphertext, with the ring and origin of the main window's switches; a column stepped and
// flipped by hand; the key taken into the main window; too short a text; the analysis run again
// after the text or a switch changed.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "ui/ProgramStart.h"
#include "ui/RecoveryRun.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/HungarianNumbers.h"
#include "ui/toolkit/MessageBoxes.h"

#include "tests/common/Files.h"
#include "tests/common/WindowControls.h"
#include "tests/ui/ProgramWindowsTest.h"

namespace {

// The first `bytes` of a text file of the source tree, cut at a line break.
std::string excerpt(const std::string& relativePath, std::size_t bytes) {
    std::string text = readFile(std::string(TITKOSITAS_SOURCE_DIR) + "/" + relativePath);
    if (text.size() > bytes)
        text.resize(text.rfind("\r\n", bytes) + 2);
    return text;
}

std::string transformed(const std::string& text, const std::string& key, int irany, const CipherSettings& settings) {
    MemoryLines in(text);
    MemoryLines out;
    SzovegKodol(in, key, irany, out, settings);
    return out.text();
}

std::string withoutBreaks(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

class KulcsfejtesTest : public ProgramWindowsTest {
protected:
    static void setInput(const std::string& text) { foform::mmInput()->lines().setText(text); }

    static void openWindow() {
        ASSERT_TRUE(foform::miKulcsfejtes()->isEnabled());
        foform::miKulcsfejtes()->trigger();
        ASSERT_TRUE(KulcsfejtesForm->isVisible());
        waitForAnalysis();
    }

    // The analysis runs on a worker thread; its results reach the pages through the event loop.
    static void waitForAnalysis() {
        ASSERT_TRUE(QTest::qWaitFor([] { return !KulcsfejtesForm->isAnalysing(); }, 60000));
    }

    static std::string shownKey() { return qStringToCp1250(kulcsfejtes::edKulcs()->text()); }
    static std::string previewText() { return qStringToCp1250(kulcsfejtes::mmElonezet()->toPlainText()); }

    // The guide of the program, encoded with "Titok" over the Hungarian ring, key shifts from one.
    const std::string m_plain = excerpt("Zorvalin.inf", 100000);
    const CipherSettings m_hungarian{&Ring::hungarian(), false};
    const std::string m_cipher = transformed(m_plain, "Titok", +1, m_hungarian);
};

struct RecoveryCase {
    const char* name;
    const char* source; // a text of the source tree
    bool hungarian;
    bool fromZero;
    const char* key; // Windows-1250
};

class KulcsfejtesRecovery : public KulcsfejtesTest, public ::testing::WithParamInterface<RecoveryCase> {};

// A fixed ciphertext of each ring and origin: the suggested length and the key come out right, and
// the preview is the plaintext.
TEST_P(KulcsfejtesRecovery, SuggestsTheLengthAndFindsTheKey) {
    const RecoveryCase& c = GetParam();
    const CipherSettings settings{c.hungarian ? &Ring::hungarian() : &Ring::english(), c.fromZero};
    const std::string plain = excerpt(c.source, 6000);
    setSwitches(c.hungarian, c.fromZero);
    setInput(transformed(plain, c.key, +1, settings));
    openWindow();

    EXPECT_EQ(kulcsfejtes::seKulcshossz()->value(), static_cast<int>(std::string(c.key).size()));
    EXPECT_EQ(shownKey(), c.key);
    EXPECT_EQ(kulcsfejtes::bcEgyezes()->highlighted(), static_cast<int>(std::string(c.key).size()) - 1);
    ASSERT_GT(kulcsfejtes::sgJeloltek()->rowCount(), 0);
    EXPECT_EQ(qStringToCp1250(kulcsfejtes::sgJeloltek()->item(0, 0)->text()), c.key) << "the best candidate first";
    const std::string preview = previewText();
    ASSERT_FALSE(preview.empty());
    EXPECT_EQ(withoutBreaks(plain).substr(0, withoutBreaks(preview).size()), withoutBreaks(preview));
}

const RecoveryCase kRecoveryCases[] = {
    {"HungarianFromOne", "Zorvalin.inf", true, false, "Titok"},
    {"HungarianFromZero", "analysis/testdata/hu-prose.txt", true, true, "Kulcssz\xF3"},
    {"EnglishFromOne", "analysis/testdata/en-prose.txt", false, false, "Lemon"},
    {"EnglishFromZero", "analysis/testdata/en-prose.txt", false, true, "quiet"},
};

INSTANTIATE_TEST_SUITE_P(Texts, KulcsfejtesRecovery, ::testing::ValuesIn(kRecoveryCases),
                         [](const ::testing::TestParamInfo<RecoveryCase>& info) { return info.param.name; });

// A column's shift stepped and its case flipped by hand: the key letter, the key and the preview
// follow at once, and the other columns stay as they were.
TEST_F(KulcsfejtesTest, AColumnSetByHandChangesTheKeyAndThePreview) {
    setInput(m_cipher);
    openWindow();
    ASSERT_EQ(shownKey(), "Titok");
    ASSERT_EQ(previewText().substr(0, 10), "TITKOS\xCDT\xC1S");

    QTest::keyClick(kulcsfejtes::seEltolas(1), Qt::Key_Up);
    EXPECT_EQ(kulcsfejtes::lbKulcsbetu(1)->text(), QStringLiteral("U"));
    EXPECT_EQ(shownKey(), "Uitok");
    // Column 1 holds the letters at 0, 5, 10, ...: decoded one place further back.
    EXPECT_EQ(previewText().substr(0, 10), "SITKOR\xCDT\xC1S");
    // The shift is U's place on the ring, as the guide counts it (A=1, ..., Z=35, a=36, ...), with
    // the letter; the fit chart sets apart U's bar.
    EXPECT_EQ(kulcsfejtes::seEltolas(1)->value(), Ring::hungarian().position('U'));
    EXPECT_EQ(kulcsfejtes::seEltolas(1)->text(), QStringLiteral("%1 (U)").arg(Ring::hungarian().position('U')));
    EXPECT_EQ(kulcsfejtes::bcKhiNegyzet(1)->highlighted(), Ring::hungarian().position('U') % 35);

    QTest::keyClick(kulcsfejtes::seEltolas(1), Qt::Key_Down);
    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(1);
    kulcsfejtes::cbEset(1)->click();
    EXPECT_EQ(kulcsfejtes::lbKulcsbetu(1)->text(), QStringLiteral("t"));
    EXPECT_EQ(shownKey(), "titok");
    EXPECT_EQ(previewText().substr(0, 10), "tITKOs\xCDT\xC1S") << "the column's letters change case";
}

// "Kulcs átvétele és visszafejtés" takes the key over as typing would and decodes: the output is the
// plaintext whatever control had the main window's focus, the key field included (its trigger
// encodes as the main window comes forward with the focus in it), and nothing encodes it afterwards.
class KulcsfejtesTakeOver : public KulcsfejtesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KulcsfejtesTakeOver, TheOutputIsThePlaintext) {
    setInput(m_cipher);
    QWidget* focused = FoForm->findChild<QWidget*>(QString::fromLatin1(GetParam()));
    ASSERT_NE(focused, nullptr);
    focused->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    openWindow();
    ASSERT_TRUE(kulcsfejtes::btKulcsAtvetele()->isEnabled());
    QTest::mouseClick(kulcsfejtes::btKulcsAtvetele(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(FoForm));
    QApplication::processEvents();

    EXPECT_EQ(foform::edKulcs()->bytes(), "Titok");
    EXPECT_TRUE(foform::miDekodolas()->isEnabled());
    const std::string plain = withoutBreaks(m_plain);
    EXPECT_EQ(withoutBreaks(foform::mmOutput()->lines().text()).substr(0, 80), plain.substr(0, 80));
    EXPECT_TRUE(withoutBreaks(foform::mmOutput()->lines().text()) == plain) << "the whole output";
    EXPECT_NE(QApplication::focusWidget(), foform::edKulcs());

    // The student goes back and forth between the windows: still the plaintext.
    activate(KulcsfejtesForm);
    activate(FoForm);
    EXPECT_TRUE(withoutBreaks(foform::mmOutput()->lines().text()) == plain) << "encoded again on activation";
}

INSTANTIATE_TEST_SUITE_P(FocusedControl, KulcsfejtesTakeOver, ::testing::Values("edKulcs", "mmInput", "cbNullatol"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The analysis runs on a worker thread: the window says it is working and the program goes on
// taking input; a request made meanwhile supersedes the running one, whose result is dropped.
TEST_F(KulcsfejtesTest, TheAnalysisRunsAsideAndANewRequestSupersedesIt) {
    setInput(m_cipher);
    foform::miKulcsfejtes()->trigger();
    ASSERT_TRUE(KulcsfejtesForm->isAnalysing()) << "the menu command returned before the analysis ended";
    EXPECT_TRUE(kulcsfejtes::lbAllapot()->text().endsWith(QStringLiteral("elemzés folyamatban…")));
    EXPECT_FALSE(kulcsfejtes::btKulcsAtvetele()->isEnabled());

    const CipherSettings english{&Ring::english(), false};
    setSwitches(false, false);
    setInput(transformed(excerpt("analysis/testdata/en-prose.txt", 4000), "Key", +1, english));
    QTest::mouseClick(kulcsfejtes::btFrissites(), Qt::LeftButton);
    // Both runs end; only the second reaches the pages.
    QThreadPool::globalInstance()->waitForDone();
    waitForAnalysis();
    QApplication::processEvents();
    EXPECT_EQ(shownKey(), "Key");
    EXPECT_TRUE(kulcsfejtes::btKulcsAtvetele()->isEnabled());
}

// Over a megabyte of text the window shows at once, busy: it asks for the text only once it is drawn.
// Then the whole text is analysed, and the headline counts every letter of it.
TEST_F(KulcsfejtesTest, ALargeTextIsTakenOnceTheWindowIsDrawnAndAnalysedWhole) {
    std::string plain;
    while (plain.size() < (std::size_t{1} << 20) + 100000)
        plain += m_plain;
    const std::string cipher = transformed(plain, "Titok", +1, m_hungarian);
    setInput(cipher);

    struct FirstPaint : QObject {
        bool drawn = false;
        QString headline;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !drawn) {
                drawn = true;
                headline = kulcsfejtes::lbAllapot()->text();
            }
            return false;
        }
    } firstPaint;
    KulcsfejtesForm->installEventFilter(&firstPaint);
    std::vector<bool> requestsAfterPaint;
    QObject::connect(KulcsfejtesForm, &TKulcsfejtesForm::analysisRequested,
                     [&] { requestsAfterPaint.push_back(firstPaint.drawn); });
    openWindow();
    KulcsfejtesForm->removeEventFilter(&firstPaint);

    EXPECT_TRUE(firstPaint.headline.endsWith(QStringLiteral("elemzés folyamatban…")))
        << firstPaint.headline.toStdString();
    EXPECT_EQ(requestsAfterPaint, std::vector<bool>{true}) << "the text is asked for once, after the first paint";
    const auto letters = static_cast<qulonglong>(
        std::count_if(cipher.begin(), cipher.end(), [](char c) { return Ring::hungarian().contains(c); }));
    const QString headline = kulcsfejtes::lbAllapot()->text();
    EXPECT_TRUE(headline.contains(QStringLiteral(": %1 betű.").arg(countText(letters)))) << headline.toStdString();
    EXPECT_EQ(shownKey(), "Titok");
}

// A long text with a key longer than twenty letters: the lengths tried grow with the text, and the
// key is found without the student asking for longer lengths.
TEST_F(KulcsfejtesTest, ALongKeyOfALongTextIsFound) {
    const std::string key = "Egyhosszukulcsotvalasztok";
    ASSERT_EQ(key.size(), 25u);
    setInput(transformed(m_plain, key, +1, m_hungarian));
    openWindow();
    EXPECT_GE(kulcsfejtes::seKulcshossz()->maximum(), 25);
    EXPECT_EQ(kulcsfejtes::seKulcshossz()->value(), 25);
    EXPECT_EQ(shownKey(), key);
}

// The key field takes the student's own key: the score and the preview follow it, and it is the key
// taken over.
TEST_F(KulcsfejtesTest, TheStudentsOwnKeyIsScoredPreviewedAndTakenOver) {
    setInput(m_cipher);
    openWindow();
    const QString foundScore = kulcsfejtes::lbPontszam()->text();
    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(2);
    activate(KulcsfejtesForm);
    kulcsfejtes::edKulcs()->setFocus();
    kulcsfejtes::edKulcs()->selectAll();
    QTest::keyClicks(kulcsfejtes::edKulcs(), QStringLiteral("Titak"));
    EXPECT_EQ(shownKey(), "Titak");
    EXPECT_NE(kulcsfejtes::lbPontszam()->text(), foundScore);
    EXPECT_EQ(withoutBreaks(previewText()).substr(0, 200),
              withoutBreaks(transformed(m_cipher, "Titak", -1, m_hungarian)).substr(0, 200));
    QTest::mouseClick(kulcsfejtes::btKulcsAtvetele(), Qt::LeftButton);
    EXPECT_EQ(foform::edKulcs()->bytes(), "Titak");
}

// Numbers read as Hungarian writes them, and each is explained where it stands.
TEST_F(KulcsfejtesTest, NumbersHaveADecimalCommaAndAnExplanation) {
    setInput(m_cipher);
    openWindow();
    const QRegularExpression decimalComma(QStringLiteral("-?\\d+,\\d+"));
    const QRegularExpression decimalPoint(QStringLiteral("\\d\\.\\d"));
    const QString score = kulcsfejtes::lbPontszam()->text();
    EXPECT_TRUE(score.contains(decimalComma)) << score.toStdString();
    const QString suggestion = kulcsfejtes::lbJavaslat()->text();
    EXPECT_TRUE(suggestion.contains(QStringLiteral("Friedman-becslés"))) << suggestion.toStdString();
    EXPECT_TRUE(suggestion.contains(QStringLiteral("pontszám"))) << "the measure the suggestion is chosen by";
    const QString tip = kulcsfejtes::bcEgyezes()->toolTipOf(4);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Kulcshossz 5: egyezési index 0,"))) << tip.toStdString();
    const QString candidateScore = kulcsfejtes::sgJeloltek()->item(0, 2)->text();
    EXPECT_TRUE(candidateScore.contains(decimalComma)) << candidateScore.toStdString();
    for (const QString& text : {score, suggestion, tip, candidateScore, kulcsfejtes::lbAllapot()->text()})
        EXPECT_FALSE(text.contains(decimalPoint)) << text.toStdString();
    // The Kasiski places count characters, as the key steps, where the headline counts letters: the
    // table says so.
    EXPECT_EQ(kulcsfejtes::sgKasiski()->horizontalHeaderItem(1)->text(), QStringLiteral("Helyek (karakter)"));
    // The chosen length is in the legend and follows the spin box.
    kulcsfejtes::seKulcshossz()->setValue(10);
    EXPECT_EQ(kulcsfejtes::bcEgyezes()->highlighted(), 9);
    EXPECT_EQ(kulcsfejtes::bcOsztok()->highlighted(), 8);
    // The fit of the key letters: the chosen one is the tallest bar.
    const std::vector<double>& fit = kulcsfejtes::bcKhiNegyzet(1)->values();
    EXPECT_EQ(std::max_element(fit.begin(), fit.end()) - fit.begin(), kulcsfejtes::bcKhiNegyzet(1)->highlighted());
}

// A warning says where the answer cannot be trusted, and only there.
TEST_F(KulcsfejtesTest, AWarningSaysWhenTheKeyIsUncertain) {
    setInput(m_cipher);
    openWindow();
    EXPECT_TRUE(kulcsfejtes::lbFigyelmeztetes()->isHidden()) << kulcsfejtes::lbFigyelmeztetes()->text().toStdString();

    // Few letters per key position: uncertain where the counts gave the key, and said to be the words'
    // where reading words settled it; a length chosen by hand (0: the suggested one) is told by its own
    // method.
    const struct {
        std::string cipher;
        int length;
    } fewPerColumn[] = {
        {transformed(m_plain.substr(0, 150), "Titkosabb", +1, m_hungarian), 0},
        {transformed("Holnap reggel kor\xE1n indulunk a t\xF3hoz.\r\n", "Titkos", +1, m_hungarian), 0},
        {transformed(m_plain.substr(0, 400), "Titok", +1, m_hungarian), 18},
    };
    std::vector<KeyMethod> methods;
    for (const auto& c : fewPerColumn) {
        const RecoveryRun run = runRecovery(c.cipher, m_hungarian);
        ASSERT_TRUE(run.recovery);
        const Recovery recovery =
            c.length == 0 ? *run.recovery : recoverKey(*run.stats, run.recovery->lengths, c.length);
        methods.push_back(recovery.method);
        setInput(c.cipher);
        QTest::mouseClick(kulcsfejtes::btFrissites(), Qt::LeftButton);
        waitForAnalysis();
        if (c.length != 0)
            kulcsfejtes::seKulcshossz()->setValue(c.length);
        const QString warning = kulcsfejtes::lbFigyelmeztetes()->text();
        EXPECT_FALSE(kulcsfejtes::lbFigyelmeztetes()->isHidden());
        const bool words = recovery.method == KeyMethod::Words;
        EXPECT_EQ(warning.contains(QStringLiteral("ez kevés, a kulcs bizonytalan")), !words) << warning.toStdString();
        EXPECT_EQ(warning.contains(QStringLiteral("ennyiből a betűgyakoriság nem dönt, a kulcsot a szavak olvasása "
                                                  "adta")),
                  words)
            << warning.toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(kulcsfejtes::lbFigyelmeztetes())->text(QAccessible::Name),
                  warning);
    }
    EXPECT_NE(std::find(methods.begin(), methods.end(), KeyMethod::Words), methods.end())
        << "one text's key comes from the words";
}

// A text that is not encrypted is said to be so; a ciphertext is not.
TEST_F(KulcsfejtesTest, APlainTextIsSaidNotToLookEncrypted) {
    const QString notEncrypted = QStringLiteral("A szöveg nem látszik titkosítottnak");
    const struct {
        bool hungarian;
        const char* source;
    } texts[] = {{true, "Zorvalin.inf"}, {false, "analysis/testdata/en-prose.txt"}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.source);
        activate(FoForm);
        setSwitches(text.hungarian, false);
        setInput(excerpt(text.source, 3000));
        openWindow();
        EXPECT_FALSE(kulcsfejtes::lbFigyelmeztetes()->isHidden());
        EXPECT_TRUE(kulcsfejtes::lbFigyelmeztetes()->text().startsWith(notEncrypted))
            << kulcsfejtes::lbFigyelmeztetes()->text().toStdString();
    }
    activate(FoForm);
    setSwitches(true, false);
    setInput(m_cipher);
    openWindow();
    EXPECT_FALSE(kulcsfejtes::lbFigyelmeztetes()->text().contains(notEncrypted));
}

// A column whose key letter is not the tallest fit bar says why, with the whole key's scores; one
// whose case swap is not the case vote's says so; a column on its best fit and vote says nothing.
TEST_F(KulcsfejtesTest, AColumnSaysWhyItsKeyLetterIsNotTheTallestBar) {
    setInput(m_cipher);
    openWindow();
    ASSERT_EQ(shownKey(), "Titok");
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(kulcsfejtes::lbIndoklas(row)->isHidden()) << kulcsfejtes::lbIndoklas(row)->text().toStdString();

    QSpinBox* shift = kulcsfejtes::seEltolas(2);
    shift->setValue(shift->value() - 9); // still a small letter
    const QString why = kulcsfejtes::lbIndoklas(2)->text();
    EXPECT_FALSE(kulcsfejtes::lbIndoklas(2)->isHidden());
    EXPECT_TRUE(why.startsWith(QStringLiteral("Nem a legmagasabb sáv betűje („i”)"))) << why.toStdString();
    // Scores are negative: written with the minus sign, and a decimal comma.
    EXPECT_TRUE(why.contains(QRegularExpression(QStringLiteral("−\\d+,\\d{3}")))) << why.toStdString();
    EXPECT_FALSE(why.contains(QRegularExpression(QStringLiteral("-\\d")))) << why.toStdString();
    EXPECT_TRUE(kulcsfejtes::lbPontszam()->text().startsWith(QStringLiteral("pontszám: −")))
        << kulcsfejtes::lbPontszam()->text().toStdString();
    EXPECT_TRUE(kulcsfejtes::lbIndoklas(1)->isHidden());

    // A case swap against the case vote is said to be so.
    kulcsfejtes::cbEset(1)->click();
    EXPECT_FALSE(kulcsfejtes::lbIndoklas(1)->isHidden());
    EXPECT_TRUE(kulcsfejtes::lbIndoklas(1)->text().contains(QStringLiteral("nem a kis- és nagybetűk szavazása")))
        << kulcsfejtes::lbIndoklas(1)->text().toStdString();
    kulcsfejtes::cbEset(1)->click();
    EXPECT_TRUE(kulcsfejtes::lbIndoklas(1)->isHidden());
}

// After a refresh the candidate list marks the chosen key, not the row picked before, and no repeat
// stays selected.
TEST_F(KulcsfejtesTest, ARefreshLeavesNoStaleSelection) {
    setInput(m_cipher);
    openWindow();
    activate(KulcsfejtesForm);
    QTableWidget* candidates = kulcsfejtes::sgJeloltek();
    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(2);
    candidates->setFocus();
    candidates->setCurrentCell(2, 0);
    QTest::keyClick(candidates, Qt::Key_Return);
    ASSERT_NE(shownKey(), "Titok");
    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(0);
    kulcsfejtes::sgKasiski()->setFocus();
    QTest::keyClick(kulcsfejtes::sgKasiski(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(kulcsfejtes::sgKasiski()->selectionModel()->hasSelection());
    QTest::mouseClick(kulcsfejtes::btFrissites(), Qt::LeftButton);
    waitForAnalysis();
    EXPECT_FALSE(kulcsfejtes::sgKasiski()->selectionModel()->hasSelection()) << "the repeats of the new analysis";
    EXPECT_EQ(shownKey(), "Titok");
    const QList<QTableWidgetItem*> selected = candidates->selectedItems();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(qStringToCp1250(candidates->item(selected.front()->row(), 0)->text()), "Titok");
}

// Escape closes the window, as "Bezár" does.
TEST_F(KulcsfejtesTest, EscapeClosesTheWindow) {
    setInput(m_cipher);
    openWindow();
    activate(KulcsfejtesForm);
    QTest::keyClick(KulcsfejtesForm, Qt::Key_Escape);
    EXPECT_FALSE(KulcsfejtesForm->isVisible());
}

// A sentence: reading words changed the letter counts' key; the lead says so, and its tooltip
// shows each step and the text under both keys.
TEST_F(KulcsfejtesTest, ASentenceShowsHowWordsChangedTheCountsKey) {
    const std::string plain = "Holnap reggel kor\xE1n indulunk a t\xF3hoz.\r\n";
    const std::string cipher = transformed(plain, "Titkos", +1, m_hungarian);
    setInput(cipher);
    openWindow();
    EXPECT_EQ(shownKey(), "Titkos");
    const QString lead = kulcsfejtes::lbAllapot()->text();
    EXPECT_TRUE(lead.contains(QStringLiteral("a szavak olvasása"))) << lead.toStdString();
    const QString lesson = kulcsfejtes::lbAllapot()->toolTip();
    EXPECT_TRUE(lesson.contains(QRegularExpression(QStringLiteral("1\\. lépés: az? \\d+\\. kulcsbetű „"))))
        << lesson.toStdString();
    const QString wordsKey =
        QStringLiteral("A szavak kulcsa: „Titkos”, vele a szöveg: „Holnap reggel korán indulunk a tóhoz.”");
    EXPECT_TRUE(lesson.contains(wordsKey)) << lesson.toStdString();
    EXPECT_TRUE(lesson.contains(QStringLiteral("Egy egység:"))) << "the number is explained";

    // The result page shows the same: the counts' key with its text, then each change in a row.
    const RecoveryRun run = runRecovery(cipher, m_hungarian);
    ASSERT_TRUE(run.recovery);
    const Recovery& recovery = *run.recovery;
    ASSERT_EQ(recovery.method, KeyMethod::Words);
    ASSERT_NE(recovery.countsKey, recovery.chosen.key);
    EXPECT_FALSE(kulcsfejtes::pnLecke()->isHidden());
    const QString shown = kulcsfejtes::lbLecke()->text();
    // The preview is the first line, here short enough to be shown whole.
    const std::string countsText = transformed(cipher, recovery.countsKey, -1, m_hungarian).substr(0, plain.size() - 2);
    EXPECT_TRUE(shown.contains(QStringLiteral("A betűszámlálás kulcsa: „%1”, vele a szöveg: „%2”")
                                   .arg(cp1250ToQString(recovery.countsKey), cp1250ToQString(countsText))))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(wordsKey)) << shown.toStdString();
    QTableWidget* steps = kulcsfejtes::sgLepesek();
    ASSERT_EQ(steps->rowCount(), static_cast<int>(recovery.steps.size()));
    for (int r = 0; r < steps->rowCount(); ++r) {
        const KeyStep& step = recovery.steps[static_cast<std::size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(steps->item(r, 0)->text(), QStringLiteral("%1.").arg(step.position + 1));
        EXPECT_EQ(steps->item(r, 1)->text(), QStringLiteral("„%1”").arg(cp1250ToQString(std::string(1, step.from))));
        EXPECT_EQ(steps->item(r, 2)->text(), QStringLiteral("„%1”").arg(cp1250ToQString(std::string(1, step.to))));
        EXPECT_EQ(steps->item(r, 3)->text(), decimalText(step.gain, 1));
        // The row's sentence is the lead's tooltip's, and the gain says what its unit is.
        EXPECT_TRUE(lesson.contains(steps->item(r, 0)->toolTip())) << steps->item(r, 0)->toolTip().toStdString();
        EXPECT_TRUE(steps->item(r, 3)->toolTip().contains(QStringLiteral("Egy egység:")));
    }
    EXPECT_TRUE(steps->horizontalHeaderItem(3)->toolTip().contains(QStringLiteral("Egy egység:")));

    // Where the letter counts alone gave the key, the section goes.
    setInput(m_cipher);
    QTest::mouseClick(kulcsfejtes::btFrissites(), Qt::LeftButton);
    waitForAnalysis();
    ASSERT_EQ(shownKey(), "Titok");
    EXPECT_TRUE(kulcsfejtes::pnLecke()->isHidden());
    EXPECT_EQ(kulcsfejtes::sgLepesek()->rowCount(), 0);
}

// Too few letters: one sentence says how many, nothing is guessed, nothing breaks.
TEST_F(KulcsfejtesTest, TooFewLettersAreSaidAndNoKeyIsOffered) {
    setInput("Ab, cd!\r\n12 ef");
    openWindow();
    const QString tooShort = QStringLiteral("Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve: csak 6 betű "
                                            "van benne; a kulcsfejtéshez legalább 20 kell.");
    EXPECT_EQ(kulcsfejtes::lbAllapot()->text(), tooShort);
    // Screen readers read the sentence itself.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(kulcsfejtes::lbAllapot())->text(QAccessible::Name), tooShort);
    EXPECT_FALSE(kulcsfejtes::seKulcshossz()->isEnabled());
    EXPECT_FALSE(kulcsfejtes::btKulcsAtvetele()->isEnabled());
    EXPECT_TRUE(kulcsfejtes::edKulcs()->text().isEmpty());
    EXPECT_TRUE(kulcsfejtes::bcEgyezes()->values().empty());
    EXPECT_FALSE(kulcsfejtes::bcEgyezes()->valueAxis()->isVisible()) << "no axis floating in an empty chart";
    EXPECT_FALSE(kulcsfejtes::bcOsztok()->labelAxis()->isVisible());
    EXPECT_EQ(kulcsfejtes::sgJeloltek()->rowCount(), 0);
    EXPECT_EQ(previewText(), "Ab, cd!\n12 ef\n") << "the text is shown as it stands";

    // Enough letters later: the same window analyses them.
    setInput(m_cipher);
    QTest::mouseClick(kulcsfejtes::btFrissites(), Qt::LeftButton);
    waitForAnalysis();
    EXPECT_EQ(shownKey(), "Titok");
    EXPECT_TRUE(kulcsfejtes::seKulcshossz()->isEnabled());
}

// A change of the text or of a switch runs the analysis again when the window is next activated,
// not at once.
TEST_F(KulcsfejtesTest, ChangesAreAnalysedWhenTheWindowIsNextActivated) {
    setInput(m_cipher);
    openWindow();
    ASSERT_EQ(shownKey(), "Titok");

    const CipherSettings englishRing{&Ring::english(), false};
    activate(FoForm);
    setInput(transformed(excerpt("analysis/testdata/en-prose.txt", 4000), "Key", +1, englishRing));
    QTest::mouseClick(foform::cbMagyarABC(), Qt::LeftButton);
    EXPECT_EQ(shownKey(), "Titok") << "nothing runs while the student types";
    activate(KulcsfejtesForm);
    waitForAnalysis();
    EXPECT_EQ(shownKey(), "Key");
}

// A candidate taken from the list becomes the key, its columns set to it.
TEST_F(KulcsfejtesTest, ACandidateChosenFromTheListBecomesTheKey) {
    setInput(m_cipher);
    openWindow();
    QTableWidget* candidates = kulcsfejtes::sgJeloltek();
    ASSERT_GT(candidates->rowCount(), 1);
    const std::string second = qStringToCp1250(candidates->item(1, 0)->text());
    ASSERT_NE(second, "Titok");
    activate(KulcsfejtesForm);
    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(2);
    candidates->setFocus();
    candidates->setCurrentCell(1, 0);
    QTest::keyClick(candidates, Qt::Key_Return);
    EXPECT_EQ(shownKey(), second);
    EXPECT_EQ(kulcsfejtes::seKulcshossz()->value(), static_cast<int>(second.size()));
    for (int column = 1; column <= static_cast<int>(second.size()); ++column)
        EXPECT_EQ(qStringToCp1250(kulcsfejtes::lbKulcsbetu(column)->text()), second.substr(column - 1, 1));
}

TEST_F(KulcsfejtesTest, ChoosingALengthShowsItsColumns) {
    setInput(m_cipher);
    openWindow();
    kulcsfejtes::seKulcshossz()->setValue(10);
    EXPECT_EQ(shownKey(), "TitokTitok");
    EXPECT_NO_THROW(kulcsfejtes::seEltolas(10));
    kulcsfejtes::seKulcshossz()->setValue(3);
    EXPECT_EQ(shownKey().size(), 3u);
    EXPECT_EQ(KulcsfejtesForm->findChild<QSpinBox*>(QStringLiteral("seEltolas4")), nullptr);
}

// Screen readers name every control, and the keyboard alone reaches each of them.
TEST_F(KulcsfejtesTest, EveryControlIsNamedAndReachedByTheKeyboard) {
    setInput(m_cipher);
    openWindow();
    EXPECT_EQ(KulcsfejtesForm->windowTitle(), QStringLiteral("Kulcsfejtés"));
    const std::pair<QWidget*, QString> named[] = {
        {kulcsfejtes::seKulcshossz(), QStringLiteral("Kulcshossz")},
        {kulcsfejtes::edKulcs(), QStringLiteral("Kulcs")},
        {kulcsfejtes::btKulcsAtvetele(), QStringLiteral("Kulcs átvétele és visszafejtés")},
        {kulcsfejtes::btFrissites(), QStringLiteral("Frissítés")},
        {kulcsfejtes::btBezar(), QStringLiteral("Bezár")},
        {kulcsfejtes::seEltolas(2), QStringLiteral("2. kulcsbetű eltolása")},
        {kulcsfejtes::lbKulcsbetu(2), QStringLiteral("2. kulcsbetű: i")},
    };
    for (const auto& [widget, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << widget->objectName().toStdString();
    }
    // Every control of the window's own (Qt's inner parts have no names of ours).
    for (QWidget* widget : KulcsfejtesForm->findChildren<QWidget*>()) {
        const bool control = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<MeasureChart*>(widget) ||
                             qobject_cast<MiniBars*>(widget);
        if (!control || widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString() << " has no name";
    }

    // Tab runs through the controls of each page, the tab bar itself included.
    activate(KulcsfejtesForm);
    for (int page = 0; page < 3; ++page) {
        kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(page);
        kulcsfejtes::btBezar()->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> reached;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(QApplication::focusWidget());
        }
        const auto wasReached = [&](QWidget* w) {
            return std::find(reached.begin(), reached.end(), w) != reached.end();
        };
        EXPECT_TRUE(wasReached(kulcsfejtes::btFrissites()));
        EXPECT_TRUE(wasReached(kulcsfejtes::pcKulcsfejtes()->tabBar())) << "page " << page;
        if (page == 0) {
            EXPECT_TRUE(wasReached(kulcsfejtes::seKulcshossz()));
            EXPECT_TRUE(wasReached(kulcsfejtes::sgKasiski()));
        } else if (page == 1) {
            EXPECT_TRUE(wasReached(kulcsfejtes::seEltolas(1)));
            EXPECT_TRUE(wasReached(kulcsfejtes::cbEset(5)));
        } else {
            EXPECT_TRUE(wasReached(kulcsfejtes::btKulcsAtvetele()));
            EXPECT_TRUE(wasReached(kulcsfejtes::sgJeloltek()));
            EXPECT_TRUE(wasReached(kulcsfejtes::mmElonezet()));
        }
    }
}

// A size that fits a 1024 x 768 screen, and the window can be resized.
TEST_F(KulcsfejtesTest, FitsASmallScreenAndResizes) {
    setInput(m_cipher);
    openWindow();
    EXPECT_LE(KulcsfejtesForm->frameGeometry().width(), 1024);
    EXPECT_LE(KulcsfejtesForm->frameGeometry().height(), 740);
    const QRect available = KulcsfejtesForm->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(KulcsfejtesForm->geometry()))
        << "the window opens within the screen, " << available.width() << " x " << available.height();
    EXPECT_LT(KulcsfejtesForm->minimumWidth(), KulcsfejtesForm->maximumWidth());
    KulcsfejtesForm->resize(700, 520);
    EXPECT_EQ(KulcsfejtesForm->size(), QSize(700, 520));
}

// On a 1024 x 768 screen at one and a half times the size (683 x 512 points, the window opens at
// 667 x 464): the legends are whole and wrap, the columns' rows and their lead fit the page's width,
// and each value on a bar is its tooltip's, to the same decimals.
TEST_F(KulcsfejtesTest, ASmallScaledScreenCutsNothingAndNeedsNoSidewaysScrolling) {
    setInput(m_cipher);
    openWindow();
    KulcsfejtesForm->resize(667, 464);
    kulcsfejtes::seKulcshossz()->setValue(12);
    QTest::qWait(50);
    for (MeasureChart* chart : {kulcsfejtes::bcEgyezes(), kulcsfejtes::bcOsztok()}) {
        const QRectF whole(QPointF(0, 0), chart->chart()->size());
        EXPECT_TRUE(whole.contains(chart->legendBox())) << chart->objectName().toStdString();
        EXPECT_TRUE(chart->legendText().contains(QStringLiteral("a választott kulcshossz: 12")))
            << chart->legendText().toStdString();
    }
    for (const MeasureChart::Label& label : kulcsfejtes::bcEgyezes()->valueLabels())
        EXPECT_TRUE(kulcsfejtes::bcEgyezes()->toolTipOf(label.bar).contains(
            QStringLiteral("egyezési index %1,").arg(label.text)))
            << label.text.toStdString();

    kulcsfejtes::pcKulcsfejtes()->setCurrentIndex(1);
    QTest::qWait(50);
    const auto* columns = control<QScrollArea>(KulcsfejtesForm, "saOszlopok");
    EXPECT_EQ(columns->horizontalScrollBar()->maximum(), 0) << "the rows need sideways scrolling";
    const QWidget* lead = control<QWidget>(KulcsfejtesForm, "lbOszlopokMagyarazat");
    EXPECT_LE(lead->mapTo(columns->viewport(), QPoint(lead->width(), 0)).x(), columns->viewport()->width());
    const QWidget* shift = kulcsfejtes::seEltolas(12);
    EXPECT_LE(shift->mapTo(columns->viewport(), QPoint(shift->width(), 0)).x(), columns->viewport()->width());
    // Narrower still (twice the size): the rows scroll sideways, and the lead still wraps to the page.
    KulcsfejtesForm->resize(496, 336);
    QTest::qWait(50);
    EXPECT_LE(lead->mapTo(columns->viewport(), QPoint(lead->width(), 0)).x(), columns->viewport()->width());
}

} // namespace
