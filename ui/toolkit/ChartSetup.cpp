#include "ui/toolkit/ChartSetup.h"

#include "ui/toolkit/HungarianNumbers.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

BarChartParts setUpBarChart(QChartView& view) {
    const BarChartParts parts{new QStackedBarSeries, new QBarCategoryAxis, new QValueAxis};
    QChart* const chart = view.chart();
    chart->setBackgroundRoundness(0);
    chart->setLocale(hungarianLocale());
    chart->setLocalizeNumbers(true);
    chart->addSeries(parts.series);
    parts.labelAxis->setTruncateLabels(false);
    parts.valueAxis->setTruncateLabels(false);
    chart->addAxis(parts.labelAxis, Qt::AlignBottom);
    chart->addAxis(parts.valueAxis, Qt::AlignLeft);
    parts.series->attachAxis(parts.labelAxis);
    parts.series->attachAxis(parts.valueAxis);
    parts.series->setBarWidth(0.7);
    parts.series->setLabelsPrecision(3);
    view.setFocusPolicy(Qt::NoFocus);
    return parts;
}

void applyChartFont(QChartView& view, const BarChartParts& parts) {
    const QFont font = view.font();
    view.chart()->setTitleFont(font);
    view.chart()->legend()->setFont(font);
    parts.labelAxis->setLabelsFont(font);
    parts.valueAxis->setLabelsFont(font);
}
