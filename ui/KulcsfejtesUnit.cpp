#include "ui/KulcsfejtesUnit.h"

#include "analysis/ChoiceReasons.h"
#include "analysis/LanguageModel.h"
#include "ui/KeyColumnRows.h"
#include "ui/KulcsfejtesPrint.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/HungarianNumbers.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/PagePrint.h"
#include "ui/toolkit/TableCopy.h"
#include "ui/toolkit/WindowFocus.h"

#include "ui_KulcsfejtesUnit.h"

#include <QAccessible>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <array>
#include <utility>

TKulcsfejtesForm* KulcsfejtesForm = nullptr;

namespace {

// The charts stay at least this tall; below it the page scrolls.
constexpr int ReadableChartHeight = 240;
constexpr int NarrowMargin = 6;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

QString positionsText(const KasiskiRepeat& repeat) {
    return QStringLiteral("%1, %2").arg(countText(repeat.first + 1), countText(repeat.second + 1));
}

QString factorsText(const KasiskiRepeat& repeat, int maxLength) {
    QStringList factors;
    for (const int factor : repeat.factors(maxLength))
        factors << QString::number(factor);
    return factors.join(QStringLiteral(", "));
}

// What is analysed: the input area's text under the ring and key origin of the main window, the
// key-origin switch named by its caption there.
QString textAndSettings(const CipherSettings& settings) {
    return QStringLiteral("Inputszöveg, %1, „Nullától-e?” %2")
        .arg(languageOf(*settings.ring) == Language::English ? QStringLiteral("angol ábécé")
                                                             : QStringLiteral("magyar ábécé"),
             settings.fromZero ? QStringLiteral("bejelölve") : QStringLiteral("nincs bejelölve"));
}

// The first preview line decoded with `key`, cut short: what the student reads of a key.
QString decodedPreview(const std::vector<std::string>& previewLines, const CipherSettings& settings,
                       const std::string& key) {
    if (previewLines.empty())
        return {};
    std::string line = previewLines.front();
    KeyedTransform(settings, key, -1).apply(line.data(), line.data(), line.size());
    const QString text = cp1250ToQString(line);
    return text.size() > 60 ? text.left(60) + QStringLiteral("…") : text;
}

// A key and what the first preview line reads with it.
QString keyWithPreview(const QString& whose, const std::string& key, const std::vector<std::string>& previewLines,
                       const CipherSettings& settings) {
    return QStringLiteral("%1: „%2”, vele a szöveg: „%3”")
        .arg(whose, cp1250ToQString(key), decodedPreview(previewLines, settings, key));
}

QString countsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                      const CipherSettings& settings) {
    return keyWithPreview(QStringLiteral("A betűszámlálás kulcsa"), recovery.countsKey, previewLines, settings);
}

QString wordsKeyLine(const Recovery& recovery, const std::vector<std::string>& previewLines,
                     const CipherSettings& settings) {
    return keyWithPreview(QStringLiteral("A szavak kulcsa"), recovery.chosen.key, previewLines, settings);
}

QString letterText(char letter) {
    return cp1250ToQString(std::string(1, letter));
}

QString stepSentence(std::size_t index, const KeyStep& step) {
    return QStringLiteral("%1. lépés: a %2. kulcsbetű „%3” helyett „%4”, a szöveg %5 egységgel jobban olvasható.")
        .arg(index + 1)
        .arg(step.position + 1)
        .arg(letterText(step.from), letterText(step.to), decimalText(step.gain, 1));
}

QString unitExplanation() {
    return QStringLiteral("Egy egység: a dekódolt szöveg valószínűségének természetes logaritmusa eggyel nő.\n"
                          "2,3 egységgel a szöveg tízszer, 4,6 egységgel százszor valószínűbb.");
}

// How reading words changed the letter counts' key, step by step, each number said in words.
QString wordsLesson(const Recovery& recovery, const std::vector<std::string>& previewLines,
                    const CipherSettings& settings) {
    QStringList lines;
    lines << countsKeyLine(recovery, previewLines, settings);
    for (std::size_t i = 0; i < recovery.steps.size(); ++i)
        lines << stepSentence(i, recovery.steps[i]);
    lines << wordsKeyLine(recovery, previewLines, settings) << unitExplanation();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TKulcsfejtesForm::TKulcsfejtesForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TKulcsfejtesForm>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_rows = std::make_unique<KeyColumnRows>(ui->loOszlopSorok, ui->pcKulcsfejtes->tabBar());
    // The columns' lead scrolls with their rows, so that on a small screen the rows keep the room.
    auto* columnsContent = new QWidget;
    auto* columnsLayout = new QVBoxLayout(columnsContent);
    // Narrow margins: on a 1024 pixel wide screen at one and a half times the size the rows just fit.
    columnsLayout->setContentsMargins(NarrowMargin, NarrowMargin, NarrowMargin, NarrowMargin);
    columnsLayout->addWidget(ui->lbOszlopokMagyarazat);
    columnsLayout->addWidget(ui->saOszlopok->takeWidget(), 1);
    ui->saOszlopok->setWidget(columnsContent);
    // Where the rows are wider than the page, the lead still wraps to what is seen of it.
    ui->saOszlopok->viewport()->installEventFilter(this);

    ui->bcEgyezes->setCaption(QStringLiteral("Az oszlopok egyezési indexe kulcshosszanként"));
    ui->bcEgyezes->setDecimals(3);
    ui->bcOsztok->setCaption(QStringLiteral("Hány ismétlődés távolságát osztja a kulcshossz"));
    for (MeasureChart* chart : {ui->bcEgyezes, ui->bcOsztok})
        chart->setMinimumHeight(ReadableChartHeight);
    ui->sgKasiski->setMinimumHeight(ReadableChartHeight);
    ui->sgKasiski->setHorizontalHeaderLabels({QStringLiteral("Ismétlődés"), QStringLiteral("Helyek (karakter)"),
                                              QStringLiteral("Távolság"), QStringLiteral("Osztók")});
    for (QTableWidget* table : {ui->sgKasiski, ui->sgJeloltek, ui->sgLepesek}) {
        table->verticalHeader()->setVisible(false);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    }
    // The divisors can be long: the column takes what its text needs, and the table scrolls.
    ui->sgKasiski->horizontalHeader()->setStretchLastSection(false);
    ui->sgKasiski->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Sizing the columns to thousands of repeats would hold the window up; the first ones set them.
    ui->sgKasiski->horizontalHeader()->setResizeContentsPrecision(200);
    ui->sgJeloltek->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->mmElonezet->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A handful of steps: the table is as tall as its rows, and the page scrolls instead.
    ui->sgLepesek->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ui->sgLepesek->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->sgLepesek->horizontalHeader()->setStretchLastSection(true);
    ui->sgLepesek->horizontalHeaderItem(3)->setToolTip(unitExplanation());
    ui->lbJavaslat->setWordWrap(true);
    ui->loHosszValaszto->setStretchFactor(ui->lbJavaslat, 1);
    QFont bold = ui->lbFigyelmeztetes->font();
    bold.setBold(true);
    ui->lbFigyelmeztetes->setFont(bold);
    ui->lbFigyelmeztetes->setStyleSheet(QStringLiteral("color: #a00000"));
    // For worksheets: charts as images, tables as cells, the page printed.
    for (QWidget* chart : {ui->bcEgyezes, ui->bcOsztok})
        attachChartMenu(chart);
    for (QTableWidget* table : {ui->sgKasiski, ui->sgJeloltek})
        attachTableCopy(table);
    attachPagePrint(ui->btNyomtatas, ui->pcKulcsfejtes, [this](PrintedPages& document, int page) {
        writeKulcsfejtesPage(document, *ui, page, static_cast<int>(m_rows->choices().size()));
    });

    connect(ui->btFrissites, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btFrissitesClick));
    connect(ui->btKulcsAtvetele, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btKulcsAtveteleClick));
    connect(ui->btBezar, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btBezarClick));
    connect(ui->seKulcshossz, &QSpinBox::valueChanged, this, guarded(this, &TKulcsfejtesForm::seKulcshosszChange));
    connect(ui->sgJeloltek, &QTableWidget::itemActivated, this, guarded(this, &TKulcsfejtesForm::sgJeloltekClick));
    connect(ui->edKulcs, &QLineEdit::textEdited, this, guarded(this, &TKulcsfejtesForm::edKulcsEdited));
    connect(m_rows.get(), &KeyColumnRows::choicesChanged, this, [this] {
        runGuarded([this] {
            showReasons();
            showKey(keyFromColumns(m_run.stats->ring(), m_rows->choices()));
        });
    });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, guarded(this, &TKulcsfejtesForm::showRun));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, guarded(this, &TKulcsfejtesForm::btBezarClick));
}

TKulcsfejtesForm::~TKulcsfejtesForm() {
    // A run still going finishes on its own; its result goes to nobody.
    m_watcher.disconnect(this);
}

void TKulcsfejtesForm::showAnalysis(const CipherSettings& settings) {
    if (!isVisible())
        fitToScreen();
    m_stale = false;
    showBusy(settings);
    // The text is taken once the window is drawn: over a large text, taking it first would keep
    // the window blank.
    m_requestWhenDrawn = true;
    show();
    raise();
    ActivateNow(this);
    // A window already open is drawn again as well.
    update();
}

// Opens within the screen's available area, whatever the scale: the pages scroll below it.
void TKulcsfejtesForm::fitToScreen() {
    const QScreen* const screen = this->screen();
    if (screen == nullptr)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is not known before the window is shown; leave room for a title bar and borders.
    const QSize room = available.size() - QSize(16, 48);
    const QSize wanted = size().expandedTo(minimumSize()).boundedTo(room);
    resize(wanted);
    const QRect frame(pos(), wanted + QSize(16, 48));
    if (!available.contains(frame))
        move(available.topLeft() + QPoint((available.width() - frame.width()) / 2, 0));
}

void TKulcsfejtesForm::markStale() {
    m_stale = true;
}

void TKulcsfejtesForm::analyse(TextSource source, const CipherSettings& settings) {
    m_stale = false;
    m_requestWhenDrawn = false;
    m_watcher.setFuture(
        QtConcurrent::run([source = std::move(source), settings] { return runRecovery(source(), settings); }));
    showBusy(settings);
}

void TKulcsfejtesForm::showBusy(const CipherSettings& settings) {
    m_analysing = true;
    setHeadline(textAndSettings(settings) + QStringLiteral(": elemzés folyamatban…"));
    setCursor(Qt::BusyCursor);
    ui->btKulcsAtvetele->setEnabled(false);
    ui->seKulcshossz->setEnabled(false);
}

void TKulcsfejtesForm::setHeadline(const QString& text) {
    ui->lbAllapot->setText(text);
    ui->lbAllapot->setToolTip(QString());
    ui->lbAllapot->setAccessibleName(text);
    QAccessibleEvent event(ui->lbAllapot, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TKulcsfejtesForm::showRun() {
    // A superseded run may still report; only the one watched now counts.
    if (!m_watcher.future().isFinished() || m_watcher.future().resultCount() == 0)
        return;
    m_run = m_watcher.future().result();
    m_analysing = false;
    unsetCursor();
    if (!m_run.recovery) {
        showTooFewLetters(m_run.stats->letters());
    } else {
        const Recovery& recovery = *m_run.recovery;
        QString headline = QStringLiteral("%1: %2 betű. Javasolt kulcshossz: %3, a legjobb kulcs: „%4”.")
                               .arg(textAndSettings(m_run.stats->settings()), countText(m_run.stats->letters()))
                               .arg(recovery.lengths.suggested)
                               .arg(cp1250ToQString(recovery.chosen.key));
        // Where words changed what the letter counts gave, the lead says so and its tooltip shows how.
        if (recovery.method == KeyMethod::Words)
            headline += QStringLiteral(" A betűszámlálás kulcsát („%1”) a szavak olvasása %2 lépésben javította.")
                            .arg(cp1250ToQString(recovery.countsKey))
                            .arg(recovery.steps.size());
        setHeadline(headline);
        ui->lbAllapot->setToolTip(recovery.method == KeyMethod::Words
                                      ? wordsLesson(recovery, m_run.previewLines, m_run.stats->settings())
                                      : QStringLiteral("A kulcsot egyedül a betűszámlálás adta."));
        {
            const QSignalBlocker block(ui->seKulcshossz);
            ui->seKulcshossz->setRange(1, static_cast<int>(recovery.lengths.rows.size()));
            ui->seKulcshossz->setValue(recovery.chosen.length);
            ui->seKulcshossz->setEnabled(true);
        }
        showLengths();
        showChosen();
    }
}

void TKulcsfejtesForm::showTooFewLetters(uint64_t letters) {
    const QString count = letters == 0 ? QStringLiteral("nincs benne betű")
                                       : QStringLiteral("csak %1 betű van benne").arg(countText(letters));
    setHeadline(QStringLiteral("%1: %2; a kulcsfejtéshez legalább %3 kell.")
                    .arg(textAndSettings(m_run.stats->settings()), count)
                    .arg(MinimumLetters));
    ui->lbFigyelmeztetes->clear();
    ui->lbFigyelmeztetes->setVisible(false);
    ui->lbJavaslat->clear();
    ui->bcEgyezes->clearBars();
    ui->bcOsztok->clearBars();
    ui->sgKasiski->setRowCount(0);
    ui->sgJeloltek->setRowCount(0);
    {
        const QSignalBlocker block(ui->seKulcshossz);
        ui->seKulcshossz->setRange(1, 1);
        ui->seKulcshossz->setEnabled(false);
    }
    m_rows->clear();
    m_run.recovery.reset();
    showLesson();
    showKey({});
}

void TKulcsfejtesForm::showLengths() {
    const KeyLengthReport& report = m_run.recovery->lengths;
    QStringList labels;
    QStringList tips;
    std::vector<double> coincidence;
    for (const LengthRow& row : report.rows) {
        labels << QString::number(row.length);
        coincidence.push_back(row.coincidence);
        tips << QStringLiteral("Kulcshossz %1: egyezési index %2, a legjobb kulcs pontszáma %3")
                    .arg(row.length)
                    .arg(ui->bcEgyezes->valueText(row.coincidence), decimalText(row.score, 3));
    }
    const int chosen = ui->seKulcshossz->value();
    ui->bcEgyezes->setBarNames(QStringLiteral("egyezési index"),
                               QStringLiteral("a választott kulcshossz: %1").arg(chosen));
    ui->bcEgyezes->setBars(
        labels, coincidence, chosen - 1,
        {{QStringLiteral("a nyelv egyezési indexe"), report.languageCoincidence, ChartPalette::language()},
         {QStringLiteral("véletlen betűk egyezési indexe"), report.randomCoincidence, ChartPalette::random()}},
        tips);
    const LengthRow& suggested = report.rows[static_cast<std::size_t>(report.suggested - 1)];
    QString suggestion =
        QStringLiteral("Javasolt: %1. Nem mindig a legmagasabb sáv: a javaslat a legrövidebb kulcshossz, amelynek "
                       "kulcsával visszafejtve a szöveg a legjobban hasonlít a nyelvre (pontszám: %2).")
            .arg(report.suggested)
            .arg(decimalText(suggested.score, 3));
    if (report.friedman)
        suggestion += QStringLiteral(" A Friedman-becslés (a teljes szöveg egyezési indexéből számolt kulcshossz): %1.")
                          .arg(decimalText(*report.friedman, 1));
    ui->lbJavaslat->setText(suggestion);

    // Divisors from 2 up: every distance is a multiple of 1.
    QStringList factorLabels;
    QStringList factorTips;
    std::vector<double> factorCounts;
    for (std::size_t length = 2; length <= report.rows.size(); ++length) {
        factorLabels << QString::number(length);
        factorCounts.push_back(static_cast<double>(report.kasiski.factorCounts[length]));
        factorTips << QStringLiteral("Kulcshossz %1: %2 ismétlődés távolságát osztja")
                          .arg(length)
                          .arg(ui->bcOsztok->valueText(static_cast<double>(report.kasiski.factorCounts[length])));
    }
    ui->bcOsztok->setBarNames(QStringLiteral("ismétlődések"),
                              QStringLiteral("a választott kulcshossz: %1").arg(chosen));
    ui->bcOsztok->setBars(factorLabels, factorCounts, chosen - 2, {}, factorTips);

    const std::vector<KasiskiRepeat>& repeats = report.kasiski.repeats;
    const int maxLength = static_cast<int>(report.rows.size());
    ui->sgKasiski->setUpdatesEnabled(false);
    // The rows are new: a selection of the old ones would stand for repeats it never picked.
    ui->sgKasiski->clearSelection();
    ui->sgKasiski->setRowCount(static_cast<int>(repeats.size()));
    for (int r = 0; r < static_cast<int>(repeats.size()); ++r) {
        const KasiskiRepeat& repeat = repeats[static_cast<std::size_t>(r)];
        ui->sgKasiski->setItem(r, 0, cell(cp1250ToQString(repeat.sequence)));
        ui->sgKasiski->setItem(r, 1, cell(positionsText(repeat)));
        ui->sgKasiski->setItem(r, 2, cell(countText(repeat.distance()), Qt::AlignRight | Qt::AlignVCenter));
        QTableWidgetItem* factors = cell(factorsText(repeat, maxLength));
        factors->setToolTip(factors->text());
        ui->sgKasiski->setItem(r, 3, factors);
    }
    ui->sgKasiski->resizeColumnsToContents();
    ui->sgKasiski->setUpdatesEnabled(true);
}

// The chosen length's columns, candidates and key.
void TKulcsfejtesForm::showChosen() {
    const Recovery& recovery = *m_run.recovery;
    m_rows->setAnalysis(recovery.chosen, m_run.stats->ring(), LanguageModel::forRing(*m_run.stats->settings().ring));
    showReasons();
    showCandidates();
    showKey(recovery.chosen.key);
    showWarnings();
    showLesson();
}

// Where words changed the letter counts' key, the result page shows each change and both keys' text.
void TKulcsfejtesForm::showLesson() {
    const bool words = m_run.recovery && m_run.recovery->method == KeyMethod::Words;
    ui->pnLecke->setVisible(words);
    if (!words) {
        ui->lbLecke->clear();
        ui->sgLepesek->setRowCount(0);
        return;
    }
    const Recovery& recovery = *m_run.recovery;
    const CipherSettings& settings = m_run.stats->settings();
    ui->lbLecke->setText(QStringList{countsKeyLine(recovery, m_run.previewLines, settings),
                                     wordsKeyLine(recovery, m_run.previewLines, settings),
                                     QStringLiteral("A szavak olvasása így javított a betűszámlálás kulcsán:")}
                             .join(QLatin1Char('\n')));
    ui->lbLecke->setAccessibleName(ui->lbLecke->text());
    ui->sgLepesek->clearSelection();
    ui->sgLepesek->setRowCount(static_cast<int>(recovery.steps.size()));
    for (int r = 0; r < static_cast<int>(recovery.steps.size()); ++r) {
        const KeyStep& step = recovery.steps[static_cast<std::size_t>(r)];
        const QString sentence = stepSentence(static_cast<std::size_t>(r), step);
        const std::array<QTableWidgetItem*, 4> items{
            cell(QStringLiteral("%1.").arg(step.position + 1), Qt::AlignRight | Qt::AlignVCenter),
            cell(QStringLiteral("„%1”").arg(letterText(step.from))),
            cell(QStringLiteral("„%1”").arg(letterText(step.to))),
            cell(decimalText(step.gain, 1), Qt::AlignRight | Qt::AlignVCenter)};
        for (int c = 0; c < static_cast<int>(items.size()); ++c) {
            items[static_cast<std::size_t>(c)]->setToolTip(c == 3 ? sentence + QLatin1Char('\n') + unitExplanation()
                                                                  : sentence);
            ui->sgLepesek->setItem(r, c, items[static_cast<std::size_t>(c)]);
        }
    }
    ui->sgLepesek->resizeColumnsToContents();
}

void TKulcsfejtesForm::showWarnings() {
    const Recovery& recovery = *m_run.recovery;
    const KeyLengthReport& report = recovery.lengths;
    QStringList warnings;
    const PlainTextCheck plain = checkPlainText(*m_run.stats, recovery);
    if (plain.looksPlain)
        warnings << QStringLiteral("A szöveg nem látszik titkosítottnak: visszafejtés nélkül is annyira hasonlít a "
                                   "nyelvre (pontszám: %1), mint a legjobb kulccsal (%2). A „%3” kulcs semmit sem "
                                   "tol el.")
                        .arg(decimalText(plain.asItStands, 3), decimalText(plain.bestKey, 3),
                             cp1250ToQString(plain.zeroKey));
    const uint64_t perColumn = m_run.stats->letters() / static_cast<uint64_t>(recovery.chosen.length);
    // Where words settled the key, few letters per column no longer make it uncertain, only the counts.
    if (perColumn < SureLettersPerColumn)
        warnings << (recovery.method == KeyMethod::Words
                         ? QStringLiteral("Kulcsbetűnként csak %1 betű jut: ennyiből a betűgyakoriság nem dönt, a "
                                          "kulcsot a szavak olvasása adta.")
                         : QStringLiteral("Kulcsbetűnként csak %1 betű jut: ez kevés, a kulcs bizonytalan."))
                        .arg(countText(perColumn));
    const int analysed = static_cast<int>(report.rows.size());
    if (report.suggested == analysed && analysed > 1)
        warnings << QStringLiteral(
                        "A javasolt kulcshossz a vizsgált tartomány (1–%1) végén van: a kulcs hosszabb is lehet.")
                        .arg(analysed);
    const LengthRow& row = report.rows[static_cast<std::size_t>(recovery.chosen.length - 1)];
    const double nearRandom = report.randomCoincidence + (report.languageCoincidence - report.randomCoincidence) / 3;
    if (row.coincidence < nearRandom)
        warnings << QStringLiteral("Az oszlopok egyezési indexe közel van a véletlen betűkéhez: talán más ábécével "
                                   "vagy a „Nullától-e?” másik állásával készült a szöveg, és a kulcs nem "
                                   "megbízható.");
    ui->lbFigyelmeztetes->setText(warnings.join(QLatin1Char(' ')));
    ui->lbFigyelmeztetes->setAccessibleName(ui->lbFigyelmeztetes->text());
    ui->lbFigyelmeztetes->setVisible(!warnings.isEmpty());
}

void TKulcsfejtesForm::showLength(int length) {
    // The lengths' report stays; only the chosen length is analysed again.
    m_run.recovery = recoverKey(*m_run.stats, m_run.recovery->lengths, length);
    showLengths();
    showChosen();
}

// Why each column's key letter is what it is, for the choices shown now.
void TKulcsfejtesForm::showReasons() {
    m_rows->setReasons(columnReasons(*m_run.stats, m_rows->choices()));
}

void TKulcsfejtesForm::showCandidates() {
    const std::vector<KeyCandidate>& candidates = m_run.recovery->candidates;
    ui->sgJeloltek->clearSelection();
    ui->sgJeloltek->setRowCount(static_cast<int>(candidates.size()));
    const std::string chosen = reducedKey(m_run.recovery->chosen.key);
    for (int r = 0; r < static_cast<int>(candidates.size()); ++r) {
        const KeyCandidate& candidate = candidates[static_cast<std::size_t>(r)];
        QTableWidgetItem* key = cell(cp1250ToQString(candidate.key));
        // A long key is cut in its column; the whole of it shows on hover.
        key->setToolTip(key->text());
        ui->sgJeloltek->setItem(r, 0, key);
        ui->sgJeloltek->setItem(r, 1, cell(QString::number(candidate.key.size()), Qt::AlignRight | Qt::AlignVCenter));
        ui->sgJeloltek->setItem(r, 2, cell(decimalText(candidate.score, 3), Qt::AlignRight | Qt::AlignVCenter));
        if (candidate.key == chosen) {
            const QSignalBlocker block(ui->sgJeloltek);
            ui->sgJeloltek->setCurrentCell(r, 0);
            ui->sgJeloltek->selectRow(r);
        }
    }
    ui->sgJeloltek->resizeColumnToContents(1);
    ui->sgJeloltek->resizeColumnToContents(2);
}

void TKulcsfejtesForm::showKey(const std::string& key) {
    m_key = key;
    ui->edKulcs->setText(cp1250ToQString(key));
    showKeyOutcome();
}

// The score and the preview of the key in m_key.
void TKulcsfejtesForm::showKeyOutcome() {
    const bool usable = !m_key.empty() && m_run.recovery.has_value();
    ui->btKulcsAtvetele->setEnabled(!m_key.empty() && !m_analysing);
    ui->lbPontszam->setText(usable ? QStringLiteral("pontszám: %1").arg(decimalText(scoreKey(*m_run.stats, m_key), 3))
                                   : QString());
    std::string preview;
    if (m_key.empty() || !m_run.stats) {
        for (const std::string& line : m_run.previewLines)
            preview += line + "\r\n";
    } else {
        KeyedTransform decoder(m_run.stats->settings(), m_key, -1);
        for (std::string line : m_run.previewLines) {
            decoder.apply(line.data(), line.data(), line.size());
            preview += line + "\r\n";
        }
    }
    ui->mmElonezet->setPlainText(cp1250ToQString(preview));
}

void TKulcsfejtesForm::edKulcsEdited() {
    m_key = qStringToCp1250(ui->edKulcs->text());
    showKeyOutcome();
}

void TKulcsfejtesForm::btFrissitesClick() {
    emit analysisRequested();
}

void TKulcsfejtesForm::btKulcsAtveteleClick() {
    if (!m_key.empty())
        emit keyTaken(m_key);
}

void TKulcsfejtesForm::btBezarClick() {
    hide();
}

void TKulcsfejtesForm::seKulcshosszChange() {
    if (m_run.recovery)
        showLength(ui->seKulcshossz->value());
}

void TKulcsfejtesForm::sgJeloltekClick() {
    const int row = ui->sgJeloltek->currentRow();
    if (!m_run.recovery || row < 0 || row >= static_cast<int>(m_run.recovery->candidates.size()))
        return;
    const std::string key = m_run.recovery->candidates[static_cast<std::size_t>(row)].key;
    {
        const QSignalBlocker block(ui->seKulcshossz);
        ui->seKulcshossz->setValue(static_cast<int>(key.size()));
    }
    showLengths();
    LengthAnalysis analysis = analyseLength(*m_run.stats, static_cast<int>(key.size()));
    const std::vector<ColumnChoice> choices = columnsOfKey(m_run.stats->ring(), key);
    for (std::size_t c = 0; c < analysis.columns.size() && c < choices.size(); ++c)
        analysis.columns[c].choice = choices[c];
    m_rows->setAnalysis(analysis, m_run.stats->ring(), LanguageModel::forRing(*m_run.stats->settings().ring));
    showReasons();
    showKey(key);
}

void TKulcsfejtesForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (std::exchange(m_requestWhenDrawn, false))
        QMetaObject::invokeMethod(
            this, [this] { runGuarded([this] { emit analysisRequested(); }); }, Qt::QueuedConnection);
}

bool TKulcsfejtesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->saOszlopok->viewport() && event->type() == QEvent::Resize)
        ui->lbOszlopokMagyarazat->setMaximumWidth(ui->saOszlopok->viewport()->width() - 2 * NarrowMargin);
    return QWidget::eventFilter(watched, event);
}

void TKulcsfejtesForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_stale)
        runGuarded([this] { emit analysisRequested(); });
}
