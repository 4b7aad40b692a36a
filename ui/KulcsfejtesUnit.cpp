#include "ui/KulcsfejtesUnit.h"

#include "analysis/LanguageModel.h"
#include "core/TextFile.h"
#include "ui/KeyColumnRows.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/WindowFocus.h"

#include "ui_KulcsfejtesUnit.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <algorithm>

TKulcsfejtesForm* KulcsfejtesForm = nullptr;

namespace {

// Work on a text this long takes long enough to show a busy cursor.
constexpr std::size_t BusyBytes = 64 * 1024;

class BusyCursor {
public:
    explicit BusyCursor(bool busy) : m_busy(busy) {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    Q_DISABLE_COPY_MOVE(BusyCursor)

private:
    bool m_busy;
};

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

QString decimal(double value, int places) {
    return QString::number(value, 'f', places);
}

QString positionsText(const KasiskiRepeat& repeat) {
    return QStringLiteral("%1, %2").arg(repeat.first + 1).arg(repeat.second + 1);
}

QString factorsText(const KasiskiRepeat& repeat, int maxLength) {
    QStringList factors;
    for (const int factor : repeat.factors(maxLength))
        factors << QString::number(factor);
    return factors.join(QStringLiteral(", "));
}

} // namespace

TKulcsfejtesForm::TKulcsfejtesForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TKulcsfejtesForm>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_rows = std::make_unique<KeyColumnRows>(ui->loOszlopSorok, ui->pcKulcsfejtes->tabBar());

    ui->bcEgyezes->setCaption(QStringLiteral("Az oszlopok egyezési indexe kulcshosszanként"));
    ui->bcEgyezes->setLabelFormat(QStringLiteral("%.3f"));
    ui->bcOsztok->setCaption(QStringLiteral("Hány ismétlődés távolságát osztja"));
    for (QTableWidget* table : {ui->sgKasiski, ui->sgJeloltek}) {
        table->verticalHeader()->setVisible(false);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    }
    ui->sgKasiski->horizontalHeader()->setStretchLastSection(true);
    ui->sgJeloltek->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->mmElonezet->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    connect(ui->btFrissites, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btFrissitesClick));
    connect(ui->btKulcsAtvetele, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btKulcsAtveteleClick));
    connect(ui->btBezar, &QPushButton::clicked, this, guarded(this, &TKulcsfejtesForm::btBezarClick));
    connect(ui->seKulcshossz, &QSpinBox::valueChanged, this, guarded(this, &TKulcsfejtesForm::seKulcshosszChange));
    connect(ui->sgJeloltek, &QTableWidget::itemActivated, this, guarded(this, &TKulcsfejtesForm::sgJeloltekClick));
    connect(m_rows.get(), &KeyColumnRows::choicesChanged, this,
            [this] { runGuarded([this] { showKey(keyFromColumns(m_stats->ring(), m_rows->choices())); }); });
}

TKulcsfejtesForm::~TKulcsfejtesForm() = default;

void TKulcsfejtesForm::showAnalysis(const LineList& lines, const CipherSettings& settings) {
    show();
    raise();
    ActivateNow(this);
    analyse(lines, settings);
}

void TKulcsfejtesForm::markStale() {
    m_stale = true;
}

void TKulcsfejtesForm::analyse(const LineList& lines, const CipherSettings& settings) {
    m_stale = false;
    const std::string text = lines.text();
    const BusyCursor busy(text.size() > BusyBytes);
    // The hard lines hold the displayed lines' bytes in their order, and line breaks take no key
    // position: the key positions are those the transform gives.
    const std::vector<std::string_view> hardLines = splitHardLines(text);
    m_stats = std::make_unique<CipherStatistics>(settings);
    m_previewLines.clear();
    std::size_t analysed = 0;
    std::size_t previewed = 0;
    for (const std::string_view line : hardLines) {
        if (m_previewLines.size() < PreviewLines && previewed < PreviewBytes) {
            m_previewLines.emplace_back(line.substr(0, PreviewBytes - previewed));
            previewed += line.size();
        }
        if (analysed < AnalysedBytes) {
            m_stats->addLine(line.substr(0, AnalysedBytes - analysed));
            analysed += line.size();
        }
    }
    try {
        m_recovery = recoverKey(*m_stats);
    } catch (const TooFewLettersError& error) {
        showTooFewLetters(error);
        return;
    }
    ui->lbAllapot->setText(QStringLiteral("A szöveg %1 betűjéből a javasolt kulcshossz %2, a legjobb kulcs „%3”.")
                               .arg(m_stats->letters())
                               .arg(m_recovery.lengths.suggested)
                               .arg(cp1250ToQString(m_recovery.candidates.front().key)));
    showLengths();
    {
        const QSignalBlocker block(ui->seKulcshossz);
        ui->seKulcshossz->setRange(1, static_cast<int>(m_recovery.lengths.rows.size()));
        ui->seKulcshossz->setValue(m_recovery.chosen.length);
        ui->seKulcshossz->setEnabled(true);
    }
    m_rows->setAnalysis(m_recovery.chosen, m_stats->ring(), LanguageModel::forRing(*settings.ring));
    showCandidates();
    showKey(m_recovery.chosen.key);
}

void TKulcsfejtesForm::showTooFewLetters(const TooFewLettersError& error) {
    ui->lbAllapot->setText(QString::fromUtf8(error.what()));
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
    m_recovery = {};
    showKey({});
}

void TKulcsfejtesForm::showLengths() {
    const KeyLengthReport& report = m_recovery.lengths;
    QStringList labels;
    std::vector<double> coincidence;
    for (const LengthRow& row : report.rows) {
        labels << QString::number(row.length);
        coincidence.push_back(row.coincidence);
    }
    const int suggested = report.suggested - 1;
    ui->bcEgyezes->setBars(labels, coincidence, suggested,
                           {{QStringLiteral("a nyelvé"), report.languageCoincidence, QColor(0, 128, 0)},
                            {QStringLiteral("véletlen betűké"), report.randomCoincidence, QColor(128, 128, 128)}});
    QString suggestion = QStringLiteral("javasolt: %1").arg(report.suggested);
    if (report.friedman)
        suggestion += QStringLiteral(" (Friedman-becslés: %1)").arg(decimal(*report.friedman, 1));
    ui->lbJavaslat->setText(suggestion);

    // Factors from 2 up: every distance is a multiple of 1.
    QStringList factorLabels;
    std::vector<double> factorCounts;
    for (std::size_t length = 2; length <= report.rows.size(); ++length) {
        factorLabels << QString::number(length);
        factorCounts.push_back(static_cast<double>(report.kasiski.factorCounts[length]));
    }
    ui->bcOsztok->setBars(factorLabels, factorCounts, suggested - 1);

    const std::vector<KasiskiRepeat>& repeats = report.kasiski.repeats;
    const int maxLength = static_cast<int>(report.rows.size());
    ui->sgKasiski->setRowCount(static_cast<int>(repeats.size()));
    for (int r = 0; r < static_cast<int>(repeats.size()); ++r) {
        const KasiskiRepeat& repeat = repeats[static_cast<std::size_t>(r)];
        ui->sgKasiski->setItem(r, 0, cell(cp1250ToQString(repeat.sequence)));
        ui->sgKasiski->setItem(r, 1, cell(positionsText(repeat)));
        ui->sgKasiski->setItem(r, 2, cell(QString::number(repeat.distance()), Qt::AlignRight | Qt::AlignVCenter));
        ui->sgKasiski->setItem(r, 3, cell(factorsText(repeat, maxLength)));
    }
    ui->sgKasiski->resizeColumnsToContents();
}

void TKulcsfejtesForm::showLength(int length) {
    const BusyCursor busy(m_stats->positions() > BusyBytes);
    m_recovery = recoverKey(*m_stats, length);
    m_rows->setAnalysis(m_recovery.chosen, m_stats->ring(), LanguageModel::forRing(*m_stats->settings().ring));
    showCandidates();
    showKey(m_recovery.chosen.key);
}

void TKulcsfejtesForm::showCandidates() {
    const std::vector<KeyCandidate>& candidates = m_recovery.candidates;
    ui->sgJeloltek->setRowCount(static_cast<int>(candidates.size()));
    for (int r = 0; r < static_cast<int>(candidates.size()); ++r) {
        const KeyCandidate& candidate = candidates[static_cast<std::size_t>(r)];
        ui->sgJeloltek->setItem(r, 0, cell(cp1250ToQString(candidate.key)));
        ui->sgJeloltek->setItem(r, 1, cell(QString::number(candidate.key.size()), Qt::AlignRight | Qt::AlignVCenter));
        ui->sgJeloltek->setItem(r, 2, cell(decimal(candidate.score, 3), Qt::AlignRight | Qt::AlignVCenter));
    }
    ui->sgJeloltek->resizeColumnToContents(1);
    ui->sgJeloltek->resizeColumnToContents(2);
}

void TKulcsfejtesForm::showKey(const std::string& key) {
    m_key = key;
    ui->edKulcs->setText(cp1250ToQString(key));
    ui->btKulcsAtvetele->setEnabled(!key.empty());
    ui->lbPontszam->setText(key.empty() ? QString()
                                        : QStringLiteral("pontszám: %1").arg(decimal(scoreKey(*m_stats, key), 3)));
    std::string preview;
    if (key.empty()) {
        for (const std::string& line : m_previewLines)
            preview += line + "\r\n";
    } else {
        KeyedTransform decoder(m_stats->settings(), key, -1);
        for (std::string line : m_previewLines) {
            decoder.apply(line.data(), line.data(), line.size());
            preview += line + "\r\n";
        }
    }
    ui->mmElonezet->setPlainText(cp1250ToQString(preview));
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
    if (m_stats)
        showLength(ui->seKulcshossz->value());
}

void TKulcsfejtesForm::sgJeloltekClick() {
    const int row = ui->sgJeloltek->currentRow();
    if (row < 0 || row >= static_cast<int>(m_recovery.candidates.size()))
        return;
    const std::string key = m_recovery.candidates[static_cast<std::size_t>(row)].key;
    {
        const QSignalBlocker block(ui->seKulcshossz);
        ui->seKulcshossz->setValue(static_cast<int>(key.size()));
    }
    LengthAnalysis analysis = analyseLength(*m_stats, static_cast<int>(key.size()));
    const std::vector<ColumnChoice> choices = columnsOfKey(m_stats->ring(), key);
    for (std::size_t c = 0; c < analysis.columns.size() && c < choices.size(); ++c)
        analysis.columns[c].choice = choices[c];
    m_rows->setAnalysis(analysis, m_stats->ring(), LanguageModel::forRing(*m_stats->settings().ring));
    showKey(key);
}

void TKulcsfejtesForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_stale)
        runGuarded([this] { emit analysisRequested(); });
}
