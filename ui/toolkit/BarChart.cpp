#include "ui/toolkit/BarChart.h"

#include "ui/toolkit/ChartSetup.h"
#include "ui/toolkit/Cp1250Text.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QMetaObject>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>

namespace {
constexpr int kMostSteps = 6;
} // namespace

ValueScale valueScaleFor(int largest) {
    const long long wanted = std::max(largest, 1);
    for (long long power = 1;; power *= 10) {
        for (const long long factor : {1, 2, 5}) {
            const long long step = factor * power;
            const long long steps = (wanted + step - 1) / step;
            if (steps <= kMostSteps)
                return {steps * step, step};
        }
    }
}

// The view is built with its chart: a chart set later would leave the view's own first chart to nobody.
TBarChart::TBarChart(QWidget* parent) : QChartView(new QChart, parent) {
    const BarChartParts parts = setUpBarChart(*this);
    m_series = parts.series;
    m_labelAxis = parts.labelAxis;
    m_valueAxis = parts.valueAxis;
    chart()->legend()->hide();
    m_valueAxis->setLabelFormat(QString::fromLatin1(WholeNumberFormat));
    m_valueAxis->setRange(0, 1);
    setRenderHint(QPainter::Antialiasing, false);
}

TBarChart::~TBarChart() = default;

QString TBarChart::caption() const {
    return chart()->title();
}

void TBarChart::setCaption(const QString& caption) {
    chart()->setTitle(caption);
    setAccessibleName(caption.trimmed());
}

void TBarChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    // The chart draws its texts with fonts of its own.
    if (event->type() == QEvent::FontChange)
        applyChartFont(*this, {m_series, m_labelAxis, m_valueAxis});
}

void TBarChart::clear() {
    m_bars.clear();
    scheduleRebuild();
}

void TBarChart::addBar(const std::string& label, int value, const QColor& colour) {
    m_bars.push_back({label, value, colour});
    scheduleRebuild();
}

void TBarChart::flush() {
    if (m_rebuildPending)
        rebuild();
}

void TBarChart::scheduleRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(this, &TBarChart::flush, Qt::QueuedConnection);
}

void TBarChart::rebuild() {
    m_rebuildPending = false;
    const int n = static_cast<int>(m_bars.size());

    // Labels and axis first, so the series is laid out once against the final categories.
    QStringList labels;
    labels.reserve(n);
    for (const Bar& bar : m_bars)
        labels << cp1250ToQString(bar.label);
    m_labelAxis->setCategories(labels);

    int largest = 0;
    for (const Bar& bar : m_bars)
        largest = std::max(largest, bar.value);
    // Counts are whole numbers: every tick stands on one.
    const ValueScale scale = valueScaleFor(largest);
    m_valueAxis->setRange(0, static_cast<qreal>(scale.top));
    m_valueAxis->setTickCount(static_cast<int>(scale.top / scale.step) + 1);

    QList<QBarSet*> sets;
    sets.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto* set = new QBarSet(labels[i]);
        QList<qreal> values(n, 0.0);
        values[i] = m_bars[i].value;
        set->append(values);
        set->setColor(m_bars[i].colour);
        set->setBorderColor(m_bars[i].colour);
        sets << set;
    }
    m_series->clear();
    m_series->append(sets);
}
