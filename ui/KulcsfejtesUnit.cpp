#include "ui/KulcsfejtesUnit.h"

#include "analysis/ChoiceReasons.h"
#include "analysis/LanguageModel.h"
#include "explain/ColumnTexts.h"
#include "explain/LengthTexts.h"
#include "explain/RecoveryHeadline.h"
#include "explain/ResultLesson.h"
#include "ui/KeyColumnRows.h"
#include "ui/KulcsfejtesPrint.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/PagePrint.h"
#include "ui/toolkit/TableCopy.h"
#include "ui/toolkit/Utf8Text.h"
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

    ui->lbKulcshosszBevezeto->setText(utf8ToQString(lengthsLead()));
    ui->lbEgyezesMagyarazat->setText(utf8ToQString(coincidenceLead()));
    ui->lbKasiskiMagyarazat->setText(utf8ToQString(kasiskiLead()));
    ui->lbOszlopokMagyarazat->setText(utf8ToQString(columnsLead()));
    ui->lbEredmenyBevezeto->setText(utf8ToQString(resultLead()));
    ui->bcEgyezes->setCaption(utf8ToQString(coincidenceCaption()));
    ui->bcEgyezes->setDecimals(3);
    ui->bcOsztok->setCaption(utf8ToQString(kasiskiCaption()));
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
    ui->sgLepesek->horizontalHeaderItem(3)->setToolTip(utf8ToQString(unitExplanation()));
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
    setHeadline(utf8ToQString(busyHeadline(settings)));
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
        setHeadline(utf8ToQString(recoveryHeadline(*m_run.stats, recovery)));
        // Where words changed what the letter counts gave, the tooltip shows how.
        ui->lbAllapot->setToolTip(
            utf8ToQString(recoveryHeadlineTip(recovery, m_run.previewLines, m_run.stats->settings())));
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
    setHeadline(utf8ToQString(tooFewLettersHeadline(m_run.stats->settings(), letters)));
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
    const int chosen = ui->seKulcshossz->value();
    std::vector<double> coincidence;
    for (const LengthRow& row : report.rows)
        coincidence.push_back(row.coincidence);
    const BarChartText coincidenceText = coincidenceChart(report, chosen);
    ui->bcEgyezes->setBarNames(utf8ToQString(coincidenceText.barsName), utf8ToQString(coincidenceText.highlightedName));
    ui->bcEgyezes->setBars(
        utf8ToQStringList(coincidenceText.labels), coincidence, chosen - 1,
        {{utf8ToQString(coincidenceText.lineNames[0]), coincidenceText.lineValues[0], ChartPalette::language()},
         {utf8ToQString(coincidenceText.lineNames[1]), coincidenceText.lineValues[1], ChartPalette::random()}},
        utf8ToQStringList(coincidenceText.tips));
    ui->lbJavaslat->setText(utf8ToQString(suggestionText(report)));

    // Divisors from 2 up: every distance is a multiple of 1.
    std::vector<double> factorCounts;
    for (std::size_t length = 2; length <= report.rows.size(); ++length)
        factorCounts.push_back(static_cast<double>(report.kasiski.factorCounts[length]));
    const BarChartText kasiskiText = kasiskiChart(report, chosen);
    ui->bcOsztok->setBarNames(utf8ToQString(kasiskiText.barsName), utf8ToQString(kasiskiText.highlightedName));
    ui->bcOsztok->setBars(utf8ToQStringList(kasiskiText.labels), factorCounts, chosen - 2, {},
                          utf8ToQStringList(kasiskiText.tips));

    const std::vector<KasiskiRepeat>& repeats = report.kasiski.repeats;
    const int maxLength = static_cast<int>(report.rows.size());
    ui->sgKasiski->setUpdatesEnabled(false);
    // The rows are new: a selection of the old ones would stand for repeats it never picked.
    ui->sgKasiski->clearSelection();
    ui->sgKasiski->setRowCount(static_cast<int>(repeats.size()));
    for (int r = 0; r < static_cast<int>(repeats.size()); ++r) {
        const KasiskiRowText row = kasiskiRow(repeats[static_cast<std::size_t>(r)], maxLength);
        ui->sgKasiski->setItem(r, 0, cell(utf8ToQString(row.sequence)));
        ui->sgKasiski->setItem(r, 1, cell(utf8ToQString(row.places)));
        ui->sgKasiski->setItem(r, 2, cell(utf8ToQString(row.distance), Qt::AlignRight | Qt::AlignVCenter));
        QTableWidgetItem* factors = cell(utf8ToQString(row.factors));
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
    ui->lbLecke->setText(utf8ToQString(lessonLead(recovery, m_run.previewLines, settings)));
    ui->lbLecke->setAccessibleName(ui->lbLecke->text());
    ui->sgLepesek->clearSelection();
    ui->sgLepesek->setRowCount(static_cast<int>(recovery.steps.size()));
    for (int r = 0; r < static_cast<int>(recovery.steps.size()); ++r) {
        const KeyStep& step = recovery.steps[static_cast<std::size_t>(r)];
        const QString sentence = utf8ToQString(keyStepSentence(static_cast<std::size_t>(r), step));
        const KeyStepRowText row = keyStepRow(step);
        const std::array<QTableWidgetItem*, 4> items{
            cell(utf8ToQString(row.position), Qt::AlignRight | Qt::AlignVCenter), cell(utf8ToQString(row.from)),
            cell(utf8ToQString(row.to)), cell(utf8ToQString(row.gain), Qt::AlignRight | Qt::AlignVCenter)};
        for (int c = 0; c < static_cast<int>(items.size()); ++c) {
            items[static_cast<std::size_t>(c)]->setToolTip(
                c == 3 ? sentence + QLatin1Char('\n') + utf8ToQString(unitExplanation()) : sentence);
            ui->sgLepesek->setItem(r, c, items[static_cast<std::size_t>(c)]);
        }
    }
    ui->sgLepesek->resizeColumnsToContents();
}

void TKulcsfejtesForm::showWarnings() {
    QStringList warnings;
    for (const std::string& warning : recoveryWarnings(*m_run.stats, *m_run.recovery))
        warnings << utf8ToQString(warning);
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
        const CandidateRowText row = candidateRow(candidate);
        QTableWidgetItem* key = cell(utf8ToQString(row.key));
        // A long key is cut in its column; the whole of it shows on hover.
        key->setToolTip(key->text());
        ui->sgJeloltek->setItem(r, 0, key);
        ui->sgJeloltek->setItem(r, 1, cell(utf8ToQString(row.length), Qt::AlignRight | Qt::AlignVCenter));
        ui->sgJeloltek->setItem(r, 2, cell(utf8ToQString(row.score), Qt::AlignRight | Qt::AlignVCenter));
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
    ui->lbPontszam->setText(usable ? utf8ToQString(scoreText(scoreKey(*m_run.stats, m_key))) : QString());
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
