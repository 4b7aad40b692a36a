#pragma once
// A bar chart on Qt Charts with the few operations the evaluation window uses: clear, append a
// bar (label, value, colour), show or hide. Each bar keeps its own colour (Qt's bar sets have one
// colour per set, so bar i is drawn by set i, valued only at position i), labels are never
// elided, the value axis follows the largest value in whole-number steps, and the caption is drawn
// as the title; the title and the axis labels are drawn in the control's font. Like a panel, the
// chart never takes the keyboard focus. Its accessible name is its caption.
// Appends are gathered and the chart is rebuilt once, from the event loop, after a batch.

#include <QChartView>
#include <QColor>
#include <QString>
#include <string>
#include <vector>

class QBarCategoryAxis;
class QStackedBarSeries;
class QValueAxis;

// The value axis for counts up to `largest`: it runs from 0 to `top` in steps of `step`, a whole number
// of the form 1, 2 or 5 times a power of ten, with at most six steps.
struct ValueScale {
    long long top;
    long long step;
};
ValueScale valueScaleFor(int largest);

class TBarChart final : public QChartView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBarChart)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    struct Bar {
        std::string label; // Windows-1250
        int value;
        QColor colour;
    };

    explicit TBarChart(QWidget* parent = nullptr);
    ~TBarChart() override;

    QString caption() const;
    void setCaption(const QString& caption);

    void clear();
    void addBar(const std::string& label, int value, const QColor& colour);
    const std::vector<Bar>& bars() const { return m_bars; }

    // Brings the drawn chart up to date with bars() at once (the event loop does it otherwise).
    void flush();

    QStackedBarSeries* series() const { return m_series; }
    QBarCategoryAxis* labelAxis() const { return m_labelAxis; }
    QValueAxis* valueAxis() const { return m_valueAxis; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();

    std::vector<Bar> m_bars;
    QStackedBarSeries* m_series;
    QBarCategoryAxis* m_labelAxis;
    QValueAxis* m_valueAxis;
    bool m_rebuildPending = false;
};
