#pragma once
// A bar chart of measures on Qt Charts, for the key-recovery window: one bar per label, one bar
// that can be set apart in a colour of its own (the length chosen), both named in the legend, and
// horizontal reference lines named in the legend with their values. Each bar's value is written on
// it where the bars are few enough, and shown on hover always. Values are whole counts or
// fractions, as the label format says. Set up as the evaluation window's charts are (ChartSetup).

#include "ui/toolkit/ChartSetup.h"

#include <QChartView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

class QLineSeries;

class MeasureChart final : public QChartView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MeasureChart)
public:
    struct ReferenceLine {
        QString name;
        double value;
        QColor colour;
    };

    explicit MeasureChart(QWidget* parent = nullptr);
    ~MeasureChart() override;

    void setCaption(const QString& caption);
    // "%d" for counts (whole-number ticks), or a printf format for fractions such as "%.3f".
    void setLabelFormat(const QString& format);
    // The legend's names of the bars and of the bar set apart.
    void setBarNames(const QString& bars, const QString& highlighted);

    // Replaces the bars and lines; `highlighted` is the index of the bar set apart, or -1; `tips`:
    // empty, or one hover text per bar.
    void setBars(const QStringList& labels, const std::vector<double>& values, int highlighted,
                 const std::vector<ReferenceLine>& lines = {}, const QStringList& tips = {});
    void clearBars();

    const std::vector<double>& values() const { return m_values; }
    int highlighted() const { return m_highlighted; }
    QString toolTipOf(int bar) const { return bar >= 0 && bar < m_tips.size() ? m_tips[bar] : QString(); }
    QBarCategoryAxis* labelAxis() const { return m_parts.labelAxis; }
    QValueAxis* valueAxis() const { return m_parts.valueAxis; }

    // Bars up to this many carry their values written on them.
    static constexpr int MostValueLabels = 30;

protected:
    void changeEvent(QEvent* event) override;

private:
    QString axisFormat() const;

    BarChartParts m_parts;
    std::vector<QLineSeries*> m_lines;
    std::vector<double> m_values;
    QStringList m_tips;
    int m_highlighted = -1;
    QString m_format = QStringLiteral("%d");
    QString m_barsName;
    QString m_highlightedName;
};
