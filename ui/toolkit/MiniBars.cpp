#include "ui/toolkit/MiniBars.h"

#include "ui/toolkit/ChartPalette.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

namespace {
constexpr int Margin = 4;
constexpr int PlotHeight = 40;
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

int MiniBars::letterWidth() const {
    int widest = 0;
    for (const QChar letter : m_labels)
        widest = std::max(widest, fontMetrics().horizontalAdvance(letter));
    return widest + 2;
}

QSize MiniBars::sizeHint() const {
    const QSize least = minimumSizeHint();
    return {std::max(least.width(), 4 * static_cast<int>(m_values.size()) + 2 * Margin), least.height() + 16};
}

QSize MiniBars::minimumSizeHint() const {
    const int bars = std::max<int>(1, static_cast<int>(m_values.size()));
    const int perBar = m_labels.isEmpty() ? 2 : letterWidth();
    const int labelHeight = m_labels.isEmpty() ? 0 : fontMetrics().height();
    return {bars * perBar + 2 * Margin, PlotHeight + labelHeight + 2 * Margin};
}

QRectF MiniBars::plotRect(const QRectF& area) const {
    const int labelHeight = m_labels.isEmpty() ? 0 : fontMetrics().height();
    return area.adjusted(Margin, Margin, -Margin, -Margin - labelHeight);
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
        const QString tip = toolTipOf(barAt(help->pos().x()));
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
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
    if (!m_labels.isEmpty()) {
        painter.setPen(palette().text().color());
        for (int i = 0; i < n && i < m_labels.size(); ++i) {
            const QRectF cell(plot.left() + i * step, plot.bottom(), step, fontMetrics().height() + Margin);
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, m_labels.mid(i, 1));
        }
    }
    painter.restore();
}
