// Makes the screenshots of the README: starts the windows as the program does, walks through a
// typical use (the information file as the input, encoded with a key, its letter counts on both
// evaluation pages, the information window, then the whole file encoded and its key found again on
// the three pages of the key-recovery window; a short Hungarian text stepped through on both pages
// of the step-by-step window, encoding and decoding) and saves each window as a PNG into the folder named
// by the first argument. Run from the project folder, where the information file lies; the script
// scripts/screenshots.sh runs it under a virtual X display.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include "core/TextFile.h"
#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/ProgramStart.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/StringGrid.h"

namespace {

template <class T> T* control(QWidget* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

void settle(QWidget* window) {
    window->raise();
    window->activateWindow();
    QTest::qWait(300);
}

bool save(QWidget* window, const QDir& folder, const char* name) {
    settle(window);
    const QString file = folder.filePath(QLatin1String(name));
    const bool saved = window->grab().save(file);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    const auto application = StartApplication(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the PNG files>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    CreateWindows();
    FoForm->show();
    settle(FoForm);

    // The first paragraphs of the information file as the input, encoded with a key.
    TMemo* input = control<TMemo>(FoForm, "mmInput");
    const std::string guide = loadTextFile("Zorvalin.inf");
    input->lines().setText(guide.substr(0, guide.find("2. ")));
    FoForm->mmInputChange();
    QTest::keyClicks(control<TEdit>(FoForm, "edKulcs"), QStringLiteral("Titok"));
    control<QAction>(FoForm, "miKodolas")->trigger();
    bool ok = save(FoForm, folder, "main-window.png");

    control<QAction>(FoForm, "miBetugyakorisag")->trigger();
    ok = save(KiertekelesForm, folder, "evaluation-charts.png") && ok;
    control<QAction>(FoForm, "miEgyebek")->trigger();
    // Sorted by the combined count, largest first.
    TStringGrid* grid = control<TStringGrid>(KiertekelesForm, "sgInputGyakorisag");
    grid->horizontalHeader()->sectionClicked(2);
    ok = save(KiertekelesForm, folder, "evaluation-tables.png") && ok;
    control<QPushButton>(KiertekelesForm, "btBecsuk")->click();

    control<QAction>(FoForm, "miTajekoztato")->trigger();
    ok = save(TajekoztatoForm, folder, "information-window.png") && ok;
    control<QPushButton>(TajekoztatoForm, "btElovastam")->click();

    // The whole guide encoded, and the ciphertext taken into the input to be broken.
    input->lines().setText(guide);
    FoForm->mmInputChange();
    control<QAction>(FoForm, "miKodolas")->trigger();
    control<QAction>(FoForm, "miOutputInputba")->trigger();
    control<QAction>(FoForm, "miKulcsfejtes")->trigger();
    auto* pages = control<QTabWidget>(KulcsfejtesForm, "pcKulcsfejtes");
    // The window sizes itself to the screen; the analysis runs on a worker thread.
    ok = QTest::qWaitFor([] { return !KulcsfejtesForm->isAnalysing(); }, 60000) && ok;
    const QRect frame = KulcsfejtesForm->frameGeometry();
    const QRect screen = KulcsfejtesForm->screen()->availableGeometry();
    std::printf("key-recovery window %dx%d at %d,%d; screen area %dx%d\n", frame.width(), frame.height(), frame.x(),
                frame.y(), screen.width(), screen.height());
    const char* const pageShots[] = {"key-recovery-length.png", "key-recovery-columns.png", "key-recovery-result.png"};
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentIndex(page);
        ok = save(KulcsfejtesForm, folder, pageShots[page]) && ok;
    }

    control<QPushButton>(KulcsfejtesForm, "btBezar")->click();

    // A Hungarian text with accents, spaces and a line break, stepped to a small letter that the
    // key carries round the ring's end into the capitals.
    input->lines().setText("\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\nvid\xE1m \xF5sz");
    auto* key = control<TEdit>(FoForm, "edKulcs");
    key->clear();
    QTest::keyClicks(key, QStringLiteral("Kulcs"));
    control<QAction>(FoForm, "miLepesenkent")->trigger();
    auto* stepPages = control<QTabWidget>(LepesenkentForm, "pcLepesenkent");
    control<QSpinBox>(LepesenkentForm, "sePozicio")->setValue(19);
    stepPages->setCurrentIndex(0);
    ok = save(LepesenkentForm, folder, "steps-ring.png") && ok;
    stepPages->setCurrentIndex(1);
    ok = save(LepesenkentForm, folder, "steps-table.png") && ok;
    control<QCheckBox>(LepesenkentForm, "cbDekodolas")->setChecked(true);
    stepPages->setCurrentIndex(0);
    ok = save(LepesenkentForm, folder, "steps-decode.png") && ok;

    DestroyWindows();
    return ok ? 0 : 1;
}
