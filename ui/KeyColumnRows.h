#pragma once
// The rows of the key-recovery window's "Oszlopok" page, one per key position (column): the
// column's folded cipher letters beside the language's letters shifted by the column's shift, how
// well each key letter fits the column (the inverse of its chi-squared, so the best fit is the
// tallest bar), and the controls that set the key letter by hand: its shift as a place on the whole
// ring with the letter, and whether it swaps capitals and small letters. The rows live in a grid
// layout that the window's definition holds; the controls of row i (from 1) are named bcOszlop<i>,
// bcKhiNegyzet<i>, seEltolas<i>, cbEset<i> and lbKulcsbetu<i>. Under them lbIndoklas<i> says why the
// key letter is not the tallest fit bar, or that its case swap is not the case vote's, where it is so.

#include "analysis/ChoiceReasons.h"
#include "analysis/ColumnKey.h"
#include "analysis/KeyRecovery.h"

#include <QObject>
#include <QString>
#include <vector>

class FoldedRing;
class LanguageModel;
class QCheckBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class MiniBars;

class KeyColumnRows final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyColumnRows)
public:
    // The rows' controls follow `tabAnchor` in the window's tab order.
    KeyColumnRows(QGridLayout* grid, QWidget* tabAnchor, QObject* parent = nullptr);
    ~KeyColumnRows() override;

    // One row per column of `analysis`, showing its choices; the ring and the model must outlive the
    // rows (until the next call).
    void setAnalysis(const LengthAnalysis& analysis, const FoldedRing& ring, const LanguageModel& model);
    void clear();
    // The reasons for the choices shown now, one per row (ChoiceReasons.h); the window gets them
    // for every change of the choices.
    void setReasons(const std::vector<ColumnReason>& reasons);

    const std::vector<ColumnChoice>& choices() const { return m_choices; }

signals:
    // The student changed a column's shift or case bit.
    void choicesChanged();

private:
    struct Row {
        QLabel* position;
        MiniBars* letters;
        MiniBars* fit;
        QSpinBox* shift;
        QCheckBox* caseBit;
        QLabel* keyLetter;
        QLabel* reason;
    };
    void addTitles();
    void showChoice(std::size_t column);
    void choose(std::size_t column, ColumnChoice choice);

    QGridLayout* m_grid;
    QWidget* m_tabAnchor;
    std::vector<Row> m_rows;
    std::vector<ColumnChoice> m_choices;
    std::vector<std::vector<uint64_t>> m_histograms;
    std::vector<std::vector<double>> m_chiSquared;
    const FoldedRing* m_ring = nullptr;
    const LanguageModel* m_model = nullptr;
};
