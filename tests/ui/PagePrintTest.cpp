// "Nyomtatás..." of the key-recovery and the step-by-step windows printed to PDF files through the
// print dialog's seam, and the files read back as text with pdftotext: each page prints as a
// document with its title, headline and lead, its tables whole (the rows beyond the screen, the
// header on each page the table runs over), its charts drawn rather than pasted in as pictures. A
// printer that refuses the document is reported.

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "ui/ProgramStart.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/PagePrint.h"

#include "tests/common/Files.h"
#include "tests/common/WindowControls.h"
#include "tests/ui/ProgramWindowsTest.h"

namespace {

// A printed PDF: its bytes and its text as pdftotext lays it out (pages apart by form feeds).
struct Printed {
    QByteArray bytes;
    QString text;

    // The text with every run of white space made one space, so that a paragraph reads the same
    // however the page broke its lines.
    QString flowing() const { return text.simplified(); }
    int pages() const { return static_cast<int>(text.count(QLatin1Char('\f'))); }
    // The lines starting at the left edge whose first word is `first`: the rows of a table under
    // that row header, one per block of columns.
    QStringList rowsHeaded(const QString& first) const {
        QStringList cells;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.front().isSpace())
                continue;
            const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (words.size() > 1 && words.front() == first)
                cells += words.mid(1);
        }
        return cells;
    }
    int count(const QString& passage) const { return static_cast<int>(flowing().count(passage)); }
};

class PagePrintTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        PrintDialogSeam::setAnswerer([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_target);
            return true;
        });
    }
    void TearDown() override {
        PrintDialogSeam::clearAnswerer();
        ProgramWindowsTest::TearDown();
    }

    // Page `page` of `window` printed with its "Nyomtatás..." button, into `fileName` in the test's
    // folder.
    Printed print(QWidget* window, QTabWidget* pages, int page, const QString& fileName = QStringLiteral("page.pdf")) {
        pages->setCurrentIndex(page);
        QTest::qWait(0);
        clickPrint(window, fileName);
        Printed printed;
        QFile pdf(m_target);
        if (!pdf.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no PDF was printed";
            return printed;
        }
        printed.bytes = pdf.readAll();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_target, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext (poppler-utils) did not read the PDF";
            return printed;
        }
        printed.text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        return printed;
    }

    // "Nyomtatás..." of `window`, the dialog answered with a PDF file `fileName` in the test's folder.
    void clickPrint(QWidget* window, const QString& fileName) {
        m_target = m_dir.filePath(fileName);
        QFile::remove(m_target);
        QTest::mouseClick(control<QPushButton>(window, "btNyomtatas"), Qt::LeftButton);
    }

    static void expectDrawnNotPasted(const Printed& printed) {
        EXPECT_TRUE(printed.bytes.startsWith("%PDF-"));
        EXPECT_FALSE(printed.bytes.contains("/Subtype /Image")) << "a picture was printed";
    }

    static void expectPassage(const Printed& printed, const QString& passage) {
        EXPECT_TRUE(printed.flowing().contains(passage.simplified())) << passage.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_target;
};

std::string encoded(const std::string& text, const std::string& key, const CipherSettings& settings) {
    MemoryLines in(text);
    MemoryLines out;
    SzovegKodol(in, key, +1, out, settings);
    return out.text();
}

// The key-recovery window's three pages over a ciphertext long enough for a Kasiski table that runs
// over several pages.
TEST_F(PagePrintTest, KeyRecoveryPagesPrintTheirTextsChartsAndWholeTables) {
    std::string plain = readFile(std::string(TITKOSITAS_SOURCE_DIR) + "/Zorvalin.inf");
    plain.resize(plain.rfind("\r\n", 30000) + 2);
    setSwitches(true, false);
    foform::mmInput()->lines().setText(encoded(plain, "Titok", {&Ring::hungarian(), false}));
    foform::miKulcsfejtes()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !KulcsfejtesForm->isAnalysing(); }, 60000));
    QTabWidget* pages = kulcsfejtes::pcKulcsfejtes();
    const QString headline = kulcsfejtes::lbAllapot()->text();

    const Printed lengths = print(KulcsfejtesForm, pages, 0);
    expectDrawnNotPasted(lengths);
    expectPassage(lengths, QStringLiteral("Kulcsfejtés – Kulcshossz"));
    expectPassage(lengths, headline);
    expectPassage(lengths, control<QLabel>(KulcsfejtesForm, "lbKulcshosszBevezeto")->text());
    expectPassage(lengths, kulcsfejtes::lbJavaslat()->text());
    // The charts' own texts: their captions and legends are drawn as text.
    expectPassage(lengths, QStringLiteral("Az oszlopok egyezési indexe kulcshosszanként"));
    expectPassage(lengths, QStringLiteral("Hány ismétlődés távolságát osztja a kulcshossz"));
    expectPassage(lengths, QStringLiteral("a választott kulcshossz: 5"));
    const QTableWidget* repeats = kulcsfejtes::sgKasiski();
    ASSERT_GT(repeats->rowCount(), 100) << "the table should run over pages";
    for (const int row : {0, repeats->rowCount() / 2, repeats->rowCount() - 1}) {
        QStringList cells;
        for (int c = 0; c < repeats->columnCount(); ++c)
            cells << repeats->item(row, c)->text();
        expectPassage(lengths, cells.join(QLatin1Char(' ')));
    }
    EXPECT_GE(lengths.count(QStringLiteral("Ismétlődés Helyek (karakter) Távolság Osztók")), 3)
        << "the header on each page of the table";
    EXPECT_GE(lengths.pages(), 4);

    const Printed columns = print(KulcsfejtesForm, pages, 1);
    expectDrawnNotPasted(columns);
    expectPassage(columns, QStringLiteral("Kulcsfejtés – Oszlopok"));
    expectPassage(columns, headline);
    const int length = kulcsfejtes::seKulcshossz()->value();
    ASSERT_EQ(length, 5);
    for (int number = 1; number <= length; ++number)
        expectPassage(columns,
                      QStringLiteral("%1. oszlop: kulcsbetű „%2”, eltolás %3")
                          .arg(number)
                          .arg(kulcsfejtes::lbKulcsbetu(number)->text(), kulcsfejtes::seEltolas(number)->text()));

    const Printed result = print(KulcsfejtesForm, pages, 2);
    expectDrawnNotPasted(result);
    expectPassage(result, QStringLiteral("Kulcsfejtés – Eredmény"));
    expectPassage(result, QStringLiteral("Kulcs: „Titok”, ") + kulcsfejtes::lbPontszam()->text());
    expectPassage(result, QStringLiteral("Kulcs Hossz Pontszám"));
    const QTableWidget* candidates = kulcsfejtes::sgJeloltek();
    ASSERT_GT(candidates->rowCount(), 1);
    const int last = candidates->rowCount() - 1;
    expectPassage(result, QStringLiteral("%1 %2 %3")
                              .arg(candidates->item(last, 0)->text(), candidates->item(last, 1)->text(),
                                   candidates->item(last, 2)->text()));
    expectPassage(result, kulcsfejtes::mmElonezet()->toPlainText().section(QLatin1Char('\n'), 0, 0));
}

// The step-by-step window's ring page and table page, on the Hungarian ring: the strip's three rows
// whole, the ring's legend and the step's sentence; the whole table of 70 letters split over pages.
TEST_F(PagePrintTest, StepPagesPrintTheStripTheRingAndTheWholeTable) {
    setSwitches(true, false);
    const std::string text = "Az \xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p kulcsa a kulcssz\xF3, "
                             "amelyet \xF5rizz\xFCnk j\xF3l, hogy a titok titok maradjon.";
    foform::mmInput()->lines().setText(text);
    foform::edKulcs()->setText(QStringLiteral("kulcs"));
    foform::miLepesenkent()->trigger();
    ASSERT_TRUE(LepesenkentForm->isVisible());
    lepesenkent::sePozicio()->setValue(40);
    QTabWidget* pages = lepesenkent::pcLepesenkent();
    const QTableWidget* strip = lepesenkent::sgSav();
    ASSERT_GE(strip->columnCount(), 3) << "the place with characters on both sides";
    const auto expectStrip = [strip](const Printed& printed) {
        const char* const rows[] = {"Szöveg", "Kulcs", "Eredmény"};
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            for (int c = 0; c < strip->columnCount(); ++c)
                cells << strip->item(row, c)->text();
            EXPECT_EQ(printed.rowsHeaded(QString::fromUtf8(rows[row])).join(QLatin1Char(' ')).toStdString(),
                      cells.join(QLatin1Char(' ')).toStdString());
        }
    };

    const Printed ring = print(LepesenkentForm, pages, 0);
    expectDrawnNotPasted(ring);
    expectPassage(ring, QStringLiteral("Lépésenként – Gyűrű"));
    expectPassage(ring, lepesenkent::lbAllapot()->text());
    expectPassage(ring, QStringLiteral("Hely: 40 / %1, kódolás.").arg(text.size()));
    expectStrip(ring);
    // The ring's legend inside it, among its letters.
    expectPassage(ring, QStringLiteral("kívül: a szöveg betűje"));
    expectPassage(ring, QStringLiteral("belül: amivé válik"));
    expectPassage(ring, lepesenkent::lbLepes()->text());

    const Printed table = print(LepesenkentForm, pages, 1);
    expectDrawnNotPasted(table);
    expectPassage(table, QStringLiteral("Lépésenként – Tábla"));
    expectPassage(table, lepesenkent::lbAllapot()->text());
    expectStrip(table);
    expectPassage(table, control<QLabel>(LepesenkentForm, "lbTabla")->text());
    const QAbstractItemModel* model = lepesenkent::sgTabla()->model();
    ASSERT_EQ(model->rowCount(), 70);
    // The key letter's row, marked, and the last row, far beyond what the screen shows.
    const std::string_view letters = Ring::hungarian().letters();
    for (const int row : {static_cast<int>(letters.find('k')), model->rowCount() - 1}) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(row, c).data().toString();
        EXPECT_EQ(
            table.rowsHeaded(model->headerData(row, Qt::Vertical).toString()).join(QLatin1Char(' ')).toStdString(),
            cells.join(QLatin1Char(' ')).toStdString());
    }
    EXPECT_GE(table.pages(), 3);
}

// A printer that cannot be written to (here a PDF file in a folder that does not exist) is reported
// in the program's words, and nothing is printed.
TEST_F(PagePrintTest, APrinterThatRefusesThePageIsReported) {
    std::vector<std::string> shown;
    MessageBoxSeam::setAnswerer([&](const MessageBoxSeam::Box& box) {
        shown.push_back(box.text);
        return true;
    });
    foform::mmInput()->lines().setText("abc");
    foform::edKulcs()->setText(QStringLiteral("k"));
    foform::miLepesenkent()->trigger();
    ASSERT_TRUE(LepesenkentForm->isVisible());
    clickPrint(LepesenkentForm, QStringLiteral("nincs/ilyen/mappa.pdf"));
    MessageBoxSeam::clearAnswerer();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(cp1250ToQString(shown[0]), QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem fogadta az oldalt."));
    EXPECT_FALSE(QFile::exists(m_target));
}

} // namespace
