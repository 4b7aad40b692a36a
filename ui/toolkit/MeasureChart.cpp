#include "ui/toolkit/MeasureChart.h"

#include "ui/toolkit/BarChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

// The view is built with its chart: a chart set later would leave the view's own first chart to nobody.
MeasureChart::MeasureChart(QWidget* parent)
    : QChartView(new QChart, parent), m_bars(new QStackedBarSeries), m_labelAxis(new QBarCategoryAxis),
      m_valueAxis(new QValueAxis) {
    QChart* const chart = this->chart();
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->addSeries(m_bars);
    m_labelAxis->setTruncateLabels(false);
    chart->addAxis(m_labelAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_bars->attachAxis(m_labelAxis);
    m_bars->attachAxis(m_valueAxis);
    m_bars->setBarWidth(0.7);
    setRenderHint(QPainter::Antialiasing, true);
    setFocusPolicy(Qt::NoFocus);
    clearBars();
}

MeasureChart::~MeasureChart() = default;

const QColor& MeasureChart::barColour() {
    static const QColor colour(0, 0, 255);
    return colour;
}

const QColor& MeasureChart::highlightColour() {
    static const QColor colour(255, 0, 0);
    return colour;
}

void MeasureChart::setCaption(const QString& caption) {
    chart()->setTitle(caption);
    setAccessibleName(caption);
}

QString MeasureChart::caption() const {
    return chart()->title();
}

void MeasureChart::setLabelFormat(const QString& format) {
    m_format = format;
    m_valueAxis->setLabelFormat(format);
}

void MeasureChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        chart()->setTitleFont(font());
        chart()->legend()->setFont(font());
        m_labelAxis->setLabelsFont(font());
        m_valueAxis->setLabelsFont(font());
    }
}

void MeasureChart::clearBars() {
    setBars({}, {}, -1);
}

void MeasureChart::setBars(const QStringList& labels, const std::vector<double>& values, int highlighted,
                           const std::vector<ReferenceLine>& lines) {
    m_values = values;
    m_highlighted = highlighted;
    const qsizetype n = labels.size();
    m_labelAxis->setCategories(labels);

    double largest = 0;
    for (const double value : values)
        largest = std::max(largest, value);
    for (const ReferenceLine& line : lines)
        largest = std::max(largest, line.value);
    if (m_format == QLatin1String("%d")) {
        const ValueScale scale = valueScaleFor(static_cast<int>(std::ceil(largest)));
        m_valueAxis->setRange(0, static_cast<qreal>(scale.top));
        m_valueAxis->setTickCount(static_cast<int>(scale.top / scale.step) + 1);
    } else {
        m_valueAxis->setRange(0, largest > 0 ? largest * 1.1 : 1);
        m_valueAxis->setTickCount(5);
        m_valueAxis->applyNiceNumbers();
    }
    m_valueAxis->setLabelFormat(m_format);

    // Two stacked sets: the bars, and the one set apart, each valued only where it stands.
    auto* plain = new QBarSet(QString());
    auto* apart = new QBarSet(QString());
    for (qsizetype i = 0; i < n; ++i) {
        const double value = i < static_cast<qsizetype>(values.size()) ? values[static_cast<std::size_t>(i)] : 0;
        plain->append(i == highlighted ? 0 : value);
        apart->append(i == highlighted ? value : 0);
    }
    plain->setColor(barColour());
    plain->setBorderColor(barColour());
    apart->setColor(highlightColour());
    apart->setBorderColor(highlightColour());
    m_bars->clear();
    m_bars->append({plain, apart});

    for (QLineSeries* old : m_lines) {
        chart()->removeSeries(old);
        delete old;
    }
    m_lines.clear();
    for (const ReferenceLine& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name);
        // Across the whole plot: the categories stand at 0..n-1, half a bar to each side.
        series->append(-0.5, line.value);
        series->append(static_cast<qreal>(std::max<qsizetype>(n, 1)) - 0.5, line.value);
        QPen pen(line.colour);
        pen.setWidth(2);
        pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        chart()->addSeries(series);
        series->attachAxis(m_labelAxis);
        series->attachAxis(m_valueAxis);
        m_lines.push_back(series);
    }
    // Only the reference lines have names worth a legend.
    for (QLegendMarker* marker : chart()->legend()->markers(m_bars))
        marker->setVisible(false);
    chart()->legend()->setVisible(!lines.empty());
}
