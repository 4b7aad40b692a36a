#include "ui/KeyColumnRows.h"

#include "analysis/Folding.h"
#include "analysis/LanguageModel.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/MiniBars.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

enum GridColumn { PositionColumn, LettersColumn, FitColumn, ShiftColumn, CaseColumn, KeyLetterColumn };

QString letterText(char letter) {
    return cp1250ToQString(std::string_view(&letter, 1));
}

} // namespace

KeyColumnRows::KeyColumnRows(QGridLayout* grid, QWidget* tabAnchor, QObject* parent)
    : QObject(parent), m_grid(grid), m_tabAnchor(tabAnchor) {
    m_grid->setColumnStretch(LettersColumn, 3);
    m_grid->setColumnStretch(FitColumn, 2);
}

KeyColumnRows::~KeyColumnRows() = default;

void KeyColumnRows::addTitles() {
    const char* const titles[] = {
        "Hely",     "Az oszlop betűi és a nyelv betűi eltolva", "Khí-négyzet kulcsbetűnként", "Eltolás", "Eset",
        "Kulcsbetű"};
    for (int column = 0; column < 6; ++column) {
        auto* title = new QLabel(QString::fromUtf8(titles[column]));
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        m_grid->addWidget(title, 0, column);
    }
}

void KeyColumnRows::clear() {
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    m_choices.clear();
    m_histograms.clear();
}

void KeyColumnRows::setAnalysis(const LengthAnalysis& analysis, const FoldedRing& ring, const LanguageModel& model) {
    clear();
    m_ring = &ring;
    m_model = &model;
    addTitles();
    QString capitals;
    for (int f = 0; f < ring.letters(); ++f)
        capitals += letterText(ring.capital(f));
    QWidget* const page = m_grid->parentWidget();
    QFont small = page->font();
    small.setPixelSize(9);
    // Rows made now would come last in the tab order; they belong on their page.
    QWidget* previous = m_tabAnchor;

    for (std::size_t c = 0; c < analysis.columns.size(); ++c) {
        const ColumnAnalysis& column = analysis.columns[c];
        const int number = static_cast<int>(c) + 1;
        const QString place = QStringLiteral("%1.").arg(number);
        Row row{new QLabel(place), new MiniBars, new MiniBars, new QSpinBox, new QCheckBox(QStringLiteral("nagy/kis")),
                new QLabel};
        row.letters->setObjectName(QStringLiteral("bcOszlop%1").arg(number));
        row.fit->setObjectName(QStringLiteral("bcKhiNegyzet%1").arg(number));
        row.shift->setObjectName(QStringLiteral("seEltolas%1").arg(number));
        row.caseBit->setObjectName(QStringLiteral("cbEset%1").arg(number));
        row.keyLetter->setObjectName(QStringLiteral("lbKulcsbetu%1").arg(number));
        attachChartMenu(row.letters);
        attachChartMenu(row.fit);
        row.letters->setFont(small);
        row.letters->setLabels(capitals);
        row.letters->setAccessibleName(QStringLiteral("%1. oszlop betűi").arg(number));
        row.fit->setFont(small);
        row.fit->setAccessibleName(QStringLiteral("%1. oszlop khí-négyzete").arg(number));
        row.shift->setRange(0, ring.letters() - 1);
        row.shift->setWrapping(true);
        row.shift->setAccessibleName(QStringLiteral("%1. kulcsbetű eltolása").arg(number));
        row.caseBit->setAccessibleName(QStringLiteral("%1. kulcsbetű: kis- és nagybetű cseréje").arg(number));
        row.caseBit->setToolTip(QStringLiteral("A kulcsbetű az oszlop minden betűjét nagybetűből kisbetűvé vagy "
                                               "kisbetűből nagybetűvé is teszi."));
        QFont keyFont = row.keyLetter->font();
        keyFont.setBold(true);
        keyFont.setPixelSize(18);
        row.keyLetter->setFont(keyFont);
        row.keyLetter->setAlignment(Qt::AlignCenter);
        const int gridRow = number;
        m_grid->addWidget(row.position, gridRow, PositionColumn);
        m_grid->addWidget(row.letters, gridRow, LettersColumn);
        m_grid->addWidget(row.fit, gridRow, FitColumn);
        m_grid->addWidget(row.shift, gridRow, ShiftColumn);
        m_grid->addWidget(row.caseBit, gridRow, CaseColumn);
        m_grid->addWidget(row.keyLetter, gridRow, KeyLetterColumn);
        QWidget::setTabOrder(previous, row.shift);
        QWidget::setTabOrder(row.shift, row.caseBit);
        previous = row.caseBit;

        std::vector<double> histogram(column.histogram.begin(), column.histogram.end());
        m_histograms.push_back(histogram);
        row.fit->setValues(column.chiSquared, column.choice.shift);
        m_rows.push_back(row);
        m_choices.push_back(column.choice);
        showChoice(c);

        connect(row.shift, &QSpinBox::valueChanged, this, [this, c](int shift) {
            choose(c, {shift, m_choices[c].caseBit});
        });
        connect(row.caseBit, &QCheckBox::toggled, this, [this, c](bool flipped) {
            choose(c, {m_choices[c].shift, flipped ? 1 : 0});
        });
    }
    m_grid->setRowStretch(static_cast<int>(analysis.columns.size()) + 1, 1);
}

void KeyColumnRows::choose(std::size_t column, ColumnChoice choice) {
    m_choices[column] = choice;
    showChoice(column);
    emit choicesChanged();
}

void KeyColumnRows::showChoice(std::size_t column) {
    const Row& row = m_rows[column];
    const ColumnChoice& choice = m_choices[column];
    const int n = m_ring->letters();
    // The language's letters where the shift puts them: cipher letter f stands for plain f - b.
    const std::vector<double>& histogram = m_histograms[column];
    double total = 0;
    for (const double count : histogram)
        total += count;
    std::vector<double> expected(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f)
        expected[static_cast<std::size_t>(f)] = total * m_model->letterProbability(((f - choice.shift) % n + n) % n);
    row.letters->setValues(histogram, -1, expected);

    QString keyLetters;
    for (int b = 0; b < n; ++b)
        keyLetters += letterText(m_ring->keyLetter(b, choice.caseBit));
    row.fit->setLabels(keyLetters);
    row.fit->setValues(row.fit->values(), choice.shift);
    const QSignalBlocker blockShift(row.shift);
    const QSignalBlocker blockCase(row.caseBit);
    row.shift->setValue(choice.shift);
    row.caseBit->setChecked(choice.caseBit != 0);
    row.keyLetter->setText(letterText(m_ring->keyLetter(choice.shift, choice.caseBit)));
    row.keyLetter->setAccessibleName(QStringLiteral("%1. kulcsbetű").arg(column + 1));
}
