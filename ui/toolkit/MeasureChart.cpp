#include "ui/toolkit/MeasureChart.h"

#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/ChartLabels.h"
#include "ui/toolkit/ChartPalette.h"
#include "ui/toolkit/HungarianNumbers.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QStackedBarSeries>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// The share of its category a bar takes (ChartSetup).
constexpr qreal BarWidth = 0.7;
// Room between the plot and the category labels (the axis's ticks), between the labels and the
// legend, and under the legend.
constexpr qreal TickRoom = 7;
constexpr qreal Gap = 6;
// Texts stand above the series and the reference lines.
constexpr qreal TextLayer = 100;
// A tooltip stays as long as the pointer rests on its bar.
constexpr int TipStaysFor = 60 * 60 * 1000;

// A text in a box of its own colour, written level or on end: nothing drawn under it shows through.
class TextBox final : public QGraphicsItem {
public:
    TextBox(const QRectF& box, const QString& text, const QFont& font, const QColor& ink, const QColor& fill,
            bool turned, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_box(box), m_text(text), m_font(font), m_ink(ink), m_fill(fill), m_turned(turned) {
        setZValue(TextLayer);
    }
    QRectF boundingRect() const override { return m_box; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (m_fill.isValid())
            painter->fillRect(m_box, m_fill);
        painter->setFont(m_font);
        painter->setPen(m_ink);
        if (!m_turned) {
            painter->drawText(m_box, Qt::AlignCenter, m_text);
            return;
        }
        painter->save();
        painter->translate(m_box.center());
        painter->rotate(-90);
        painter->drawText(QRectF(-m_box.height() / 2, -m_box.width() / 2, m_box.height(), m_box.width()),
                          Qt::AlignCenter, m_text);
        painter->restore();
    }

private:
    QRectF m_box;
    QString m_text;
    QFont m_font;
    QColor m_ink;
    QColor m_fill;
    bool m_turned;
};

QString swatch(const QColor& colour, const QString& mark) {
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), mark);
}

// A whole-number label's number, or -1.
int numberOf(const QString& label) {
    bool ok = false;
    const int number = label.toInt(&ok);
    return ok ? number : -1;
}

} // namespace

// The view is built with its chart: a chart set later would leave the view's own first chart to nobody.
MeasureChart::MeasureChart(QWidget* parent)
    : QChartView(new QChart, parent), m_parts(setUpBarChart(*this)), m_legend(new QGraphicsTextItem(chart())) {
    chart()->legend()->hide();
    m_parts.labelAxis->setLabelsVisible(false);
    m_legend->setZValue(TextLayer);
    QTextOption centred = m_legend->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    m_legend->document()->setDefaultTextOption(centred);
    setRenderHint(QPainter::Antialiasing, true);
    // The legend wraps to the chart's width; the labels follow the plot.
    connect(chart(), &QGraphicsWidget::geometryChanged, this, [this] { layOutTexts(); });
    connect(chart(), &QChart::plotAreaChanged, this, [this] { layOutTexts(); });
    clearBars();
}

MeasureChart::~MeasureChart() = default;

void MeasureChart::setCaption(const QString& caption) {
    chart()->setTitle(caption);
    setAccessibleName(caption);
}

void MeasureChart::setDecimals(int places) {
    m_decimals = places;
    m_parts.valueAxis->setLabelFormat(places == 0 ? QString::fromLatin1(WholeNumberFormat)
                                                  : QStringLiteral("%.%1f").arg(places));
}

QString MeasureChart::valueText(double value) const {
    return m_decimals == 0 ? countText(static_cast<qulonglong>(std::llround(std::max(0.0, value))))
                           : decimalText(value, m_decimals);
}

void MeasureChart::setBarNames(const QString& bars, const QString& highlighted) {
    m_barsName = bars;
    m_highlightedName = highlighted;
}

void MeasureChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyChartFont(*this, m_parts);
        layOutTexts();
    }
}

void MeasureChart::clearBars() {
    setBars({}, {}, -1);
}

void MeasureChart::setBars(const QStringList& labels, const std::vector<double>& values, int highlighted,
                           const std::vector<ReferenceLine>& lines, const QStringList& tips) {
    m_labels = labels;
    m_values = values;
    m_values.resize(static_cast<std::size_t>(labels.size()), 0.0);
    m_highlighted = highlighted;
    m_tips = tips;
    m_lineNames = lines;
    const qsizetype n = labels.size();
    m_parts.labelAxis->setCategories(labels);
    // No bars: no axes left floating in an empty frame.
    m_parts.labelAxis->setVisible(n > 0);
    m_parts.valueAxis->setVisible(n > 0);

    double largest = 0;
    for (const double value : m_values)
        largest = std::max(largest, value);
    for (const ReferenceLine& line : lines)
        largest = std::max(largest, line.value);
    if (m_decimals == 0) {
        const ValueScale scale = valueScaleFor(static_cast<int>(std::ceil(largest)));
        m_parts.valueAxis->setRange(0, static_cast<qreal>(scale.top));
        m_parts.valueAxis->setTickCount(static_cast<int>(scale.top / scale.step) + 1);
    } else {
        m_parts.valueAxis->setRange(0, largest > 0 ? largest * 1.1 : 1);
        m_parts.valueAxis->setTickCount(5);
        m_parts.valueAxis->applyNiceNumbers();
    }

    // Two stacked sets: the bars, and the one set apart, each valued only where it stands.
    auto* plain = new QBarSet(m_barsName);
    auto* apart = new QBarSet(m_highlightedName);
    for (qsizetype i = 0; i < n; ++i) {
        const double value = m_values[static_cast<std::size_t>(i)];
        plain->append(i == highlighted ? 0 : value);
        apart->append(i == highlighted ? value : 0);
    }
    for (QBarSet* set : {plain, apart}) {
        const QColor colour = set == plain ? ChartPalette::bars() : ChartPalette::chosen();
        set->setColor(colour);
        set->setBorderColor(colour);
    }
    m_parts.series->clear();
    m_parts.series->append({plain, apart});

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
        series->attachAxis(m_parts.labelAxis);
        series->attachAxis(m_parts.valueAxis);
        m_lines.push_back(series);
    }
    m_legend->setHtml(legendHtml());
    layOutTexts();
}

QString MeasureChart::legendHtml() const {
    if (m_labels.isEmpty())
        return {};
    // An entry breaks only between its words, never between its mark and its name.
    QStringList entries;
    const QString square = QStringLiteral("■");
    if (!m_barsName.isEmpty())
        entries << swatch(ChartPalette::bars(), square) + QStringLiteral("&nbsp;") + m_barsName.toHtmlEscaped();
    if (m_highlighted >= 0 && !m_highlightedName.isEmpty())
        entries << swatch(ChartPalette::chosen(), square) + QStringLiteral("&nbsp;") +
                       m_highlightedName.toHtmlEscaped();
    for (const ReferenceLine& line : m_lineNames)
        entries << swatch(line.colour, QStringLiteral("╍╍")) + QStringLiteral("&nbsp;") +
                       QStringLiteral("%1: %2").arg(line.name, valueText(line.value)).toHtmlEscaped();
    return entries.join(QStringLiteral("&nbsp;&nbsp; "));
}

QString MeasureChart::legendText() const {
    return m_legend->isVisible() ? m_legend->document()->toRawText() : QString();
}

QRectF MeasureChart::legendBox() const {
    return m_legend->isVisible() ? m_legend->mapRectToParent(m_legend->boundingRect()) : QRectF();
}

QRectF MeasureChart::barBox(int bar) const {
    if (bar < 0 || bar >= m_labels.size())
        return {};
    const double value = m_values[static_cast<std::size_t>(bar)];
    const QPointF top = chart()->mapToPosition(QPointF(bar - BarWidth / 2, value), m_parts.series);
    const QPointF bottom = chart()->mapToPosition(QPointF(bar + BarWidth / 2, 0), m_parts.series);
    return QRectF(top, bottom).normalized();
}

int MeasureChart::barAt(QPoint point) const {
    const QPointF inChart = chart()->mapFromScene(mapToScene(point));
    if (m_labels.isEmpty() || !chart()->plotArea().contains(inChart))
        return -1;
    const auto bar = static_cast<int>(std::lround(chart()->mapToValue(inChart, m_parts.series).x()));
    return bar >= 0 && bar < m_labels.size() ? bar : -1;
}

bool MeasureChart::viewportEvent(QEvent* event) {
    // The scene would hide any tooltip that none of its items gave, a moment after the bar's own
    // had appeared: the bars' tooltips are shown here, for as long as the pointer stays on the bar.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int bar = barAt(help->pos());
        const QString tip = toolTipOf(bar);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            const QRectF plot = chart()->plotArea();
            const QRectF slot(
                QPointF(chart()->mapToPosition(QPointF(bar - 0.5, 0), m_parts.series).x(), plot.top()),
                QPointF(chart()->mapToPosition(QPointF(bar + 0.5, 0), m_parts.series).x(), plot.bottom()));
            const QRect area = mapFromScene(chart()->mapRectToScene(slot)).boundingRect();
            QToolTip::showText(help->globalPos(), tip, viewport(), area, TipStaysFor);
        }
        return true;
    }
    return QChartView::viewportEvent(event);
}

void MeasureChart::clearTexts() {
    for (QGraphicsItem* item : m_texts)
        delete item;
    m_texts.clear();
    m_valueLabels.clear();
    m_categoryLabels.clear();
}

void MeasureChart::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    layOutTexts();
}

void MeasureChart::layOutTexts() {
    // A hidden chart's size is not its own yet: a legend wrapped to it would claim a height that the
    // view would keep as its least.
    if (!isVisible())
        return;
    // Making room for the texts may lay the chart out at once, and move the plot under them.
    if (m_layingOut) {
        m_layOutAgain = true;
        return;
    }
    m_layingOut = true;
    for (int pass = 0; pass < 3; ++pass) {
        m_layOutAgain = false;
        clearTexts();
        layOutLegend();
        if (!m_labels.isEmpty()) {
            layOutValueLabels();
            layOutCategoryLabels();
        }
        if (!m_layOutAgain)
            break;
    }
    m_layingOut = false;
}

// The legend under everything else; the chart keeps room for it and for the category labels.
void MeasureChart::layOutLegend() {
    const QFontMetricsF metrics(font());
    const QMargins margins = chart()->margins();
    const bool shown = !m_legend->document()->isEmpty();
    m_legend->setVisible(shown);
    m_legend->setFont(font());
    m_legend->setTextWidth(std::max<qreal>(1, chart()->size().width() - margins.left() - margins.right()));
    const qreal legendHeight = shown ? m_legend->boundingRect().height() : 0;
    const qreal labelsHeight = m_labels.isEmpty() ? 0 : metrics.height() + TickRoom;
    const int bottom = static_cast<int>(std::ceil(labelsHeight + legendHeight + 2 * Gap));
    if (margins.bottom() != bottom)
        chart()->setMargins(QMargins(margins.left(), margins.top(), margins.right(), bottom));
    m_legend->setPos(margins.left(), chart()->size().height() - Gap - legendHeight);
}

void MeasureChart::layOutValueLabels() {
    const QFontMetricsF metrics(font());
    const QRectF plot = chart()->plotArea();
    const qreal slot = plot.width() / static_cast<qreal>(m_labels.size());
    QStringList texts;
    qreal widest = 0;
    for (const double value : m_values) {
        texts << valueText(value);
        widest = std::max(widest, metrics.horizontalAdvance(texts.back()));
    }
    // All level or all on end, as the widest fits the bars.
    const bool turned = widest + 4 > slot * BarWidth;
    for (int bar = 0; bar < static_cast<int>(texts.size()); ++bar) {
        const QString& text = texts[bar];
        const QRectF box = barBox(bar);
        const ValueLabelSpot spot =
            placeValueLabel(box, plot, slot, QSizeF(metrics.horizontalAdvance(text) + 4, metrics.height()), turned);
        if (spot.where == ValueLabelSpot::Hidden)
            continue;
        const bool inside = spot.where == ValueLabelSpot::Inside;
        const QColor barColour = bar == m_highlighted ? ChartPalette::chosen() : ChartPalette::bars();
        m_texts.push_back(new TextBox(spot.box, text, font(), inside ? QColor(Qt::white) : palette().text().color(),
                                      inside ? barColour : chart()->backgroundBrush().color(), turned, chart()));
        m_valueLabels.push_back({bar, text, spot.box, inside});
    }
}

void MeasureChart::layOutCategoryLabels() {
    const QFontMetricsF metrics(font());
    const QRectF plot = chart()->plotArea();
    const qreal slot = plot.width() / static_cast<qreal>(m_labels.size());
    qreal widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    const int step = labelStep(slot, widest, metrics.horizontalAdvance(QStringLiteral("  ")));
    for (int bar = 0; bar < static_cast<int>(m_labels.size()); ++bar) {
        const QString& label = m_labels[bar];
        // Numbers are written at the round ones (every fifth length), other labels at every step-th.
        const int number = numberOf(label);
        if (step > 1 && (number >= 0 ? number : bar) % step != 0)
            continue;
        const qreal width = metrics.horizontalAdvance(label);
        const qreal centre = plot.left() + (bar + 0.5) * slot;
        const QRectF box(centre - width / 2, plot.bottom() + TickRoom, width, metrics.height());
        m_texts.push_back(new TextBox(box, label, font(), palette().text().color(), QColor(), false, chart()));
        m_categoryLabels.push_back({bar, label, box, false});
    }
}
