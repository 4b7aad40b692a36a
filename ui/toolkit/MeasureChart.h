#pragma once
// A bar chart of measures on Qt Charts, for the key-recovery window: one bar per label, one bar
// that can be set apart in a colour of its own (the length chosen), and horizontal reference lines,
// all named in a legend under the chart that wraps rather than cuts. Values are whole counts or
// fractions of one precision, written the same way on the bars, on the value axis, in the legend and
// in the tooltips. The chart writes its bar values and category labels itself, so that none is cut
// or crossed: a value stands inside the top of its bar, above it, or only in the bar's tooltip; when
// the categories are too many to be written side by side, every second, fifth, tenth... is. A bar's
// tooltip stays while the pointer rests on the bar. Set up as the evaluation window's charts are
// (ChartSetup).

#include "ui/toolkit/ChartSetup.h"

#include <QChartView>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QGraphicsItem;
class QGraphicsTextItem;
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
    // A text the chart wrote, in the chart's coordinates.
    struct Label {
        int bar;
        QString text;
        QRectF box;
        bool insideBar;
    };

    explicit MeasureChart(QWidget* parent = nullptr);
    ~MeasureChart() override;

    void setCaption(const QString& caption);
    // 0 for counts (whole-number ticks), or the decimal places of fractions.
    void setDecimals(int places);
    // A value as the chart writes it.
    QString valueText(double value) const;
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

    // What the chart wrote at its last layout, in the chart's coordinates: the values on or above
    // the bars, the category labels under them, and the legend.
    const std::vector<Label>& valueLabels() const { return m_valueLabels; }
    const std::vector<Label>& categoryLabels() const { return m_categoryLabels; }
    QString legendText() const;
    QRectF legendBox() const;
    // Bar `bar` as drawn, in the chart's coordinates.
    QRectF barBox(int bar) const;
    // The bar under a point of the view, or -1.
    int barAt(QPoint point) const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void layOutTexts();
    void layOutLegend();
    void layOutValueLabels();
    void layOutCategoryLabels();
    void clearTexts();
    QString legendHtml() const;

    BarChartParts m_parts;
    std::vector<QLineSeries*> m_lines;
    std::vector<ReferenceLine> m_lineNames;
    std::vector<double> m_values;
    QStringList m_labels;
    QStringList m_tips;
    int m_highlighted = -1;
    int m_decimals = 0;
    QString m_barsName;
    QString m_highlightedName;
    QGraphicsTextItem* m_legend;
    std::vector<QGraphicsItem*> m_texts;
    std::vector<Label> m_valueLabels;
    std::vector<Label> m_categoryLabels;
    bool m_layingOut = false;
    bool m_layOutAgain = false;
};
