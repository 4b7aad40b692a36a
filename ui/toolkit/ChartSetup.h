#pragma once
// The one set-up of the program's bar charts, the evaluation window's and the key-recovery
// window's: a square plot with a stacked bar series on a category axis and a value axis, no axis
// label ever elided, numbers with the Hungarian decimal comma, every text in the control's font, and
// no keyboard focus.

class QBarCategoryAxis;
class QChartView;
class QStackedBarSeries;
class QValueAxis;

// The value axis format of counts: Qt's localised labels draw nothing for "%d".
inline constexpr const char* WholeNumberFormat = "%.0f";

struct BarChartParts {
    QStackedBarSeries* series;
    QBarCategoryAxis* labelAxis;
    QValueAxis* valueAxis;
};

// `view` holds its own chart already; the parts are added to it.
BarChartParts setUpBarChart(QChartView& view);
// The control's font for the title, the legend, the axes and the bar labels.
void applyChartFont(QChartView& view, const BarChartParts& parts);
