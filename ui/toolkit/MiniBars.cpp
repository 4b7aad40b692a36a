#include "ui/toolkit/MiniBars.h"

#include "ui/toolkit/ChartPalette.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {
constexpr int Margin = 3;
constexpr int PlotHeight = 40;
// Between the plot and the letters: a bar near zero stands apart from the letter under it.
constexpr int LabelGap = 3;
// A tooltip stays as long as the pointer rests on its bar.
constexpr int TipStaysFor = 60 * 60 * 1000;
} // namespace

MiniBars::MiniBars(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MiniBars::~MiniBars() = default;

void MiniBars::setValues(const std::vector<double>& values, int highlighted, const std::vector<double>& overlay) {
    m_values = values;
    m_highlighted = highlighted;
    m_overlay = overlay.size() == values.size() ? overlay : std::vector<double>();
    updateGeometry();
    update();
}

void MiniBars::setLabels(const QString& labels) {
    m_labels = labels;
    updateGeometry();
    update();
}

void MiniBars::setToolTips(const QStringList& tips) {
    m_tips = tips;
}

// Fractions of a pixel count: rounded up for each of dozens of letters they would take a scaled
// screen's width.
qreal MiniBars::letterWidth() const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QChar letter : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(letter));
    // A pixel between the widest letters keeps them apart.
    return widest + 1;
}

QSize MiniBars::sizeHint() const {
    const QSize least = minimumSizeHint();
    return {std::max(least.width(), 4 * static_cast<int>(m_values.size()) + 2 * Margin), least.height() + 16};
}

QSize MiniBars::minimumSizeHint() const {
    const int bars = std::max<int>(1, static_cast<int>(m_values.size()));
    const qreal perBar = m_labels.isEmpty() ? 2 : letterWidth();
    return {static_cast<int>(std::ceil(bars * perBar)) + 2 * Margin, PlotHeight + labelRoom() + 2 * Margin};
}

// The letters' ink from their baseline, accents over the capitals and tails under the line included:
// a font's ascent does not always cover an accented capital.
MiniBars::Ink MiniBars::labelInk() const {
    const QFontMetrics metrics = fontMetrics();
    Ink ink{metrics.ascent(), metrics.descent()};
    for (const QChar letter : m_labels) {
        const QRect glyph = metrics.tightBoundingRect(QString(letter));
        ink.above = std::max(ink.above, -glyph.top());
        ink.below = std::max(ink.below, glyph.bottom() + 1);
    }
    return ink;
}

int MiniBars::labelRoom() const {
    if (m_labels.isEmpty())
        return 0;
    const Ink ink = labelInk();
    return LabelGap + ink.above + ink.below;
}

QRectF MiniBars::labelBand(const QRectF& area) const {
    if (m_labels.isEmpty())
        return {};
    const Ink ink = labelInk();
    return {area.left() + Margin, area.bottom() - Margin - ink.above - ink.below, area.width() - 2 * Margin,
            static_cast<qreal>(ink.above + ink.below)};
}

QRectF MiniBars::plotRect(const QRectF& area) const {
    return area.adjusted(Margin, Margin, -Margin, -Margin - labelRoom());
}

int MiniBars::barAt(int x) const {
    const QRectF plot = plotRect(rect());
    const int n = static_cast<int>(m_values.size());
    if (n == 0 || x < plot.left() || x >= plot.right())
        return -1;
    return std::min(n - 1, static_cast<int>((x - plot.left()) / (plot.width() / n)));
}

bool MiniBars::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int bar = barAt(help->pos().x());
        const QString tip = toolTipOf(bar);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            const QRectF plot = plotRect();
            const double step = plot.width() / static_cast<double>(m_values.size());
            const QRect column = QRectF(plot.left() + bar * step, 0, step, height()).toAlignedRect();
            QToolTip::showText(help->globalPos(), tip, this, column, TipStaysFor);
        }
        return true;
    }
    return QWidget::event(event);
}

void MiniBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
}

void MiniBars::draw(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setFont(font());
    painter.fillRect(area, palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const int n = static_cast<int>(m_values.size());
    if (n == 0) {
        painter.restore();
        return;
    }

    const QRectF plot = plotRect(area);
    const double step = plot.width() / n;
    // Nothing of the plot reaches the letters under it.
    painter.save();
    painter.setClipRect(plot);
    const auto scaleOf = [](const std::vector<double>& series) {
        const double largest = series.empty() ? 0 : *std::max_element(series.begin(), series.end());
        return largest > 0 ? largest : 1.0;
    };
    const double barScale = scaleOf(m_values);
    if (m_highlighted >= 0 && m_highlighted < n) {
        // A band behind the bar set apart, so it stands out even where the bar itself is low.
        QColor band = ChartPalette::chosen();
        band.setAlpha(48);
        painter.fillRect(QRectF(plot.left() + m_highlighted * step, plot.top(), step, plot.height()), band);
    }
    for (int i = 0; i < n; ++i) {
        const double height = plot.height() * std::max(0.0, m_values[static_cast<std::size_t>(i)]) / barScale;
        const QRectF bar(plot.left() + i * step + step * 0.15, plot.bottom() - height, step * 0.7, height);
        painter.fillRect(bar, i == m_highlighted ? ChartPalette::chosen() : ChartPalette::bars());
    }
    if (!m_overlay.empty()) {
        const double overlayScale = scaleOf(m_overlay);
        QPainterPath path;
        for (int i = 0; i < n; ++i) {
            const QPointF point(plot.left() + (i + 0.5) * step,
                                plot.bottom() - plot.height() * m_overlay[static_cast<std::size_t>(i)] / overlayScale);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChartPalette::language(), 1.5));
        painter.drawPath(path);
    }
    painter.restore();
    if (!m_labels.isEmpty()) {
        painter.setPen(palette().text().color());
        const QRectF band = labelBand(area);
        const double baseline = band.top() + labelInk().above;
        for (int i = 0; i < n && i < m_labels.size(); ++i) {
            const QString letter = m_labels.mid(i, 1);
            const double centre = plot.left() + (i + 0.5) * step;
            painter.drawText(QPointF(centre - fontMetrics().horizontalAdvance(letter) / 2.0, baseline), letter);
        }
    }
    painter.restore();
}
