#include "ui/toolkit/MeasureChart.h"

#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/HungarianNumbers.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCursor>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// The view is built with its chart: a chart set later would leave the view's own first chart to nobody.
MeasureChart::MeasureChart(QWidget* parent) : QChartView(new QChart, parent), m_parts(setUpBarChart(*this)) {
    chart()->legend()->setAlignment(Qt::AlignBottom);
    m_parts.series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    m_parts.series->setLabelsAngle(-90);
    m_parts.series->setLabelsFormat(QStringLiteral("@value"));
    setRenderHint(QPainter::Antialiasing, true);
    clearBars();
}

MeasureChart::~MeasureChart() = default;

void MeasureChart::setCaption(const QString& caption) {
    chart()->setTitle(caption);
    setAccessibleName(caption);
}

void MeasureChart::setLabelFormat(const QString& format) {
    m_format = format;
    m_parts.valueAxis->setLabelFormat(axisFormat());
}

QString MeasureChart::axisFormat() const {
    return m_format == QLatin1String("%d") ? QString::fromLatin1(WholeNumberFormat) : m_format;
}

void MeasureChart::setBarNames(const QString& bars, const QString& highlighted) {
    m_barsName = bars;
    m_highlightedName = highlighted;
}

void MeasureChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyChartFont(*this, m_parts);
}

void MeasureChart::clearBars() {
    setBars({}, {}, -1);
}

void MeasureChart::setBars(const QStringList& labels, const std::vector<double>& values, int highlighted,
                           const std::vector<ReferenceLine>& lines, const QStringList& tips) {
    m_values = values;
    m_highlighted = highlighted;
    m_tips = tips;
    const qsizetype n = labels.size();
    m_parts.labelAxis->setCategories(labels);
    // Many categories stand on end so that none is hidden by its neighbours.
    m_parts.labelAxis->setLabelsAngle(n > MostValueLabels ? -90 : 0);
    // No bars: no axes left floating in an empty frame.
    m_parts.labelAxis->setVisible(n > 0);
    m_parts.valueAxis->setVisible(n > 0);

    double largest = 0;
    for (const double value : values)
        largest = std::max(largest, value);
    for (const ReferenceLine& line : lines)
        largest = std::max(largest, line.value);
    if (m_format == QLatin1String("%d")) {
        const ValueScale scale = valueScaleFor(static_cast<int>(std::ceil(largest)));
        m_parts.valueAxis->setRange(0, static_cast<qreal>(scale.top));
        m_parts.valueAxis->setTickCount(static_cast<int>(scale.top / scale.step) + 1);
    } else {
        m_parts.valueAxis->setRange(0, largest > 0 ? largest * 1.1 : 1);
        m_parts.valueAxis->setTickCount(5);
        m_parts.valueAxis->applyNiceNumbers();
    }
    m_parts.valueAxis->setLabelFormat(axisFormat());

    // Two stacked sets: the bars, and the one set apart, each valued only where it stands.
    auto* plain = new QBarSet(m_barsName);
    auto* apart = new QBarSet(highlighted >= 0 ? m_highlightedName : QString());
    for (qsizetype i = 0; i < n; ++i) {
        const double value = i < static_cast<qsizetype>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
        plain->append(i == highlighted ? 0 : value);
        apart->append(i == highlighted ? value : 0);
    }
    for (QBarSet* set : {plain, apart}) {
        const QColor colour = set == plain ? ChartPalette::bars() : ChartPalette::chosen();
        set->setColor(colour);
        set->setBorderColor(colour);
        set->setLabelColor(Qt::white);
        connect(set, &QBarSet::hovered, this, [this](bool status, int index) {
            if (status && !toolTipOf(index).isEmpty())
                QToolTip::showText(QCursor::pos(), toolTipOf(index), this);
            else
                QToolTip::hideText();
        });
    }
    m_parts.series->clear();
    m_parts.series->append({plain, apart});
    m_parts.series->setLabelsVisible(n > 0 && n <= MostValueLabels);

    for (QLineSeries* old : m_lines) {
        chart()->removeSeries(old);
        delete old;
    }
    m_lines.clear();
    for (const ReferenceLine& line : lines) {
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("%1: %2").arg(line.name, decimalText(line.value, 3)));
        // Across the whole plot: the categories stand at 0..n-1, half a bar to each side.
        series->append(-0.5, line.value);
        series->append(static_cast<qreal>(std::max<qsizetype>(n, 1)) - 0.5, line.value);
        QPen pen(line.colour);
        pen.setWidth(2);
        pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        chart()->addSeries(series);
        series->attachAxis(m_parts.labelAxis);
        series->attachAxis(m_parts.valueAxis);
        m_lines.push_back(series);
    }
    const QList<QLegendMarker*> markers = chart()->legend()->markers(m_parts.series);
    for (QLegendMarker* marker : markers)
        marker->setVisible(n > 0 && !marker->label().isEmpty());
    chart()->legend()->setVisible(n > 0 && (!lines.empty() || !m_barsName.isEmpty()));
}
