#include "ui/KeyColumnRows.h"

#include "analysis/Folding.h"
#include "analysis/LanguageModel.h"
#include "explain/ColumnTexts.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/MiniBars.h"
#include "ui/toolkit/Utf8Text.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace {

// The key letter stands under its column's number, beside the fit whose red bar it is: a column of
// its own would cost the charts their room on a small screen.
enum GridColumn { PositionColumn, ChartsColumn, ChoiceColumn };

// Between the grid's columns: the rows fit a 1024 pixel wide screen at one and a half times the size.
constexpr int ColumnSpacing = 4;

// The shift of a key letter as its place on the ring with the letter: "20 (T)". Typing a place or a
// letter of the ring sets it.
class ShiftSpinBox final : public QSpinBox {
public:
    explicit ShiftSpinBox(const FoldedRing& ring) : m_ring(ring) {
        const int size = 2 * ring.letters();
        if (ring.settings().fromZero)
            setRange(0, size - 1);
        else
            setRange(1, size);
        setWrapping(true);
    }

    char letterAt(int value) const {
        return m_ring.settings().ring->letterAt(m_ring.settings().fromZero ? value + 1 : value);
    }

protected:
    QString textFromValue(int value) const override { return utf8ToQString(shiftText(value, letterAt(value))); }
    int valueFromText(const QString& text) const override {
        bool number = false;
        const int value = text.section(QLatin1Char(' '), 0, 0).toInt(&number);
        if (number)
            return value;
        const std::string letter = qStringToCp1250(text.trimmed().left(1));
        return letter.empty() ? this->value() : ringValue(letter[0]);
    }
    QValidator::State validate(QString& text, int&) const override {
        bool number = false;
        const int value = text.section(QLatin1Char(' '), 0, 0).toInt(&number);
        if (number)
            return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
        const std::string letter = qStringToCp1250(text.trimmed().left(1));
        if (letter.empty())
            return QValidator::Intermediate;
        return m_ring.settings().ring->contains(letter[0]) ? QValidator::Acceptable : QValidator::Invalid;
    }

private:
    int ringValue(char letter) const { return ringShift(m_ring, columnsOfKey(m_ring, std::string(1, letter)).front()); }
    const FoldedRing& m_ring;
};

ColumnChoice choiceOfValue(const FoldedRing& ring, const ShiftSpinBox& box, int value) {
    return columnsOfKey(ring, std::string(1, box.letterAt(value))).front();
}

} // namespace

KeyColumnRows::KeyColumnRows(QGridLayout* grid, QWidget* tabAnchor, QObject* parent)
    : QObject(parent), m_grid(grid), m_tabAnchor(tabAnchor) {
    m_grid->setColumnStretch(ChartsColumn, 1);
    m_grid->setHorizontalSpacing(ColumnSpacing);
    // The page's own margins are enough: the rows take the whole width.
    const QMargins margins = m_grid->contentsMargins();
    m_grid->setContentsMargins(0, margins.top(), 0, margins.bottom());
}

KeyColumnRows::~KeyColumnRows() = default;

void KeyColumnRows::addTitles() {
    const std::array<std::string, 3> titles = columnTitles();
    for (int column = 0; column < 3; ++column) {
        auto* title = new QLabel(utf8ToQString(titles[static_cast<std::size_t>(column)]));
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        title->setWordWrap(true);
        m_grid->addWidget(title, 0, column, Qt::AlignBottom);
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
    m_chiSquared.clear();
}

void KeyColumnRows::setAnalysis(const LengthAnalysis& analysis, const FoldedRing& ring, const LanguageModel& model) {
    clear();
    m_ring = &ring;
    m_model = &model;
    addTitles();
    QString capitals;
    for (int f = 0; f < ring.letters(); ++f)
        capitals += cp1250Char(ring.capital(f));
    // Rows made now would come last in the tab order; they belong on their page.
    QWidget* previous = m_tabAnchor;

    for (std::size_t c = 0; c < analysis.columns.size(); ++c) {
        const ColumnAnalysis& column = analysis.columns[c];
        const int number = static_cast<int>(c) + 1;
        auto* shift = new ShiftSpinBox(ring);
        const ColumnLabels labels = columnLabels(number);
        Row row{new QLabel(utf8ToQString(labels.position)),      new MiniBars, new MiniBars, shift,
                new QCheckBox(utf8ToQString(caseSwapCaption())), new QLabel,   new QLabel};
        row.letters->setObjectName(QStringLiteral("bcOszlop%1").arg(number));
        row.fit->setObjectName(QStringLiteral("bcKhiNegyzet%1").arg(number));
        row.shift->setObjectName(QStringLiteral("seEltolas%1").arg(number));
        row.caseBit->setObjectName(QStringLiteral("cbEset%1").arg(number));
        row.keyLetter->setObjectName(QStringLiteral("lbKulcsbetu%1").arg(number));
        row.reason->setObjectName(QStringLiteral("lbIndoklas%1").arg(number));
        row.reason->setWordWrap(true);
        row.reason->setVisible(false);
        attachChartMenu(row.letters);
        attachChartMenu(row.fit);
        row.letters->setLabels(capitals);
        row.letters->setAccessibleName(utf8ToQString(labels.lettersName));
        row.fit->setAccessibleName(utf8ToQString(labels.fitName));
        row.shift->setAccessibleName(utf8ToQString(labels.shiftName));
        row.shift->setToolTip(utf8ToQString(shiftTip()));
        row.caseBit->setAccessibleName(utf8ToQString(labels.caseSwapName));
        row.caseBit->setToolTip(utf8ToQString(caseSwapTip()));
        QFont keyFont = row.keyLetter->font();
        keyFont.setBold(true);
        keyFont.setPointSizeF(keyFont.pointSizeF() * 1.6);
        row.keyLetter->setFont(keyFont);
        row.keyLetter->setAlignment(Qt::AlignCenter);
        const int gridRow = 3 * number - 2;
        m_grid->addWidget(row.position, gridRow, PositionColumn, Qt::AlignTop);
        m_grid->addWidget(row.letters, gridRow, ChartsColumn);
        m_grid->addWidget(row.fit, gridRow + 1, ChartsColumn);
        m_grid->addWidget(row.shift, gridRow, ChoiceColumn, Qt::AlignBottom);
        m_grid->addWidget(row.caseBit, gridRow + 1, ChoiceColumn, Qt::AlignTop);
        m_grid->addWidget(row.keyLetter, gridRow + 1, PositionColumn, Qt::AlignTop | Qt::AlignHCenter);
        m_grid->addWidget(row.reason, gridRow + 2, ChartsColumn, 1, 2);
        QWidget::setTabOrder(previous, row.shift);
        QWidget::setTabOrder(row.shift, row.caseBit);
        previous = row.caseBit;

        m_histograms.push_back(column.histogram);
        m_chiSquared.push_back(column.chiSquared);
        m_rows.push_back(row);
        m_choices.push_back(column.choice);
        showChoice(c);

        connect(row.shift, &QSpinBox::valueChanged, this,
                [this, c, shift](int value) { choose(c, choiceOfValue(*m_ring, *shift, value)); });
        connect(row.caseBit, &QCheckBox::toggled, this, [this, c](bool flipped) {
            choose(c, {m_choices[c].shift, flipped ? 1 : 0});
        });
    }
    m_grid->setRowStretch(3 * static_cast<int>(analysis.columns.size()) + 1, 1);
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
    const std::vector<uint64_t>& histogram = m_histograms[column];
    const std::vector<double> expected = expectedCounts(histogram, *m_model, choice.shift);
    std::vector<double> counts;
    counts.reserve(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f)
        counts.push_back(static_cast<double>(histogram[static_cast<std::size_t>(f)]));
    row.letters->setValues(counts, -1, expected);
    row.letters->setToolTips(utf8ToQStringList(columnLetterTips(*m_ring, histogram, expected)));

    // The fit of each key letter: the least chi-squared over its own, 1 for the best.
    const std::vector<double>& chi = m_chiSquared[column];
    const double least = chi.empty() ? 0 : *std::min_element(chi.begin(), chi.end());
    std::vector<double> fit;
    QString keyLetters;
    for (int b = 0; b < n; ++b) {
        const double value = chi[static_cast<std::size_t>(b)];
        fit.push_back(value > 0 ? least / value : 1.0);
        keyLetters += cp1250Char(m_ring->keyLetter(b, choice.caseBit));
    }
    row.fit->setLabels(keyLetters);
    row.fit->setValues(fit, choice.shift);
    row.fit->setToolTips(utf8ToQStringList(keyLetterFitTips(*m_ring, chi, choice.caseBit)));

    const QSignalBlocker blockShift(row.shift);
    const QSignalBlocker blockCase(row.caseBit);
    row.shift->setValue(ringShift(*m_ring, choice));
    row.caseBit->setChecked(choice.caseBit != 0);
    const char key = m_ring->keyLetter(choice.shift, choice.caseBit);
    row.keyLetter->setText(cp1250Char(key));
    row.keyLetter->setAccessibleName(utf8ToQString(keyLetterName(static_cast<int>(column) + 1, key)));
}

void KeyColumnRows::setReasons(const std::vector<ColumnReason>& reasons) {
    for (std::size_t c = 0; c < m_rows.size() && c < reasons.size(); ++c) {
        QLabel* label = m_rows[c].reason;
        label->setText(utf8ToQString(columnReasonText(*m_ring, m_choices[c], reasons[c])));
        label->setAccessibleName(label->text());
        label->setVisible(!label->text().isEmpty());
    }
}
