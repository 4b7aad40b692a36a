#include "ui/toolkit/MiniBars.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

MiniBars::MiniBars(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MiniBars::~MiniBars() = default;

void MiniBars::setValues(const std::vector<double>& values, int highlighted, const std::vector<double>& overlay) {
    m_values = values;
    m_highlighted = highlighted;
    m_overlay = overlay.size() == values.size() ? overlay : std::vector<double>();
    update();
}

void MiniBars::setLabels(const QString& labels) {
    m_labels = labels;
    update();
}

void MiniBars::setColours(const QColor& bars, const QColor& highlighted, const QColor& overlay) {
    m_barColour = bars;
    m_highlightColour = highlighted;
    m_overlayColour = overlay;
    update();
}

QSize MiniBars::sizeHint() const {
    return {4 * 70 + 8, 64};
}

QSize MiniBars::minimumSizeHint() const {
    return {2 * 35 + 8, 48};
}

void MiniBars::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int n = static_cast<int>(m_values.size());
    if (n == 0)
        return;

    const int labelHeight = m_labels.isEmpty() ? 0 : fontMetrics().height();
    const QRectF plot = QRectF(rect()).adjusted(4, 4, -4, -4 - labelHeight);
    const double step = plot.width() / n;
    const auto scaleOf = [](const std::vector<double>& series) {
        const double largest = series.empty() ? 0 : *std::max_element(series.begin(), series.end());
        return largest > 0 ? largest : 1.0;
    };
    const double barScale = scaleOf(m_values);
    if (m_highlighted >= 0 && m_highlighted < n) {
        // A band behind the bar set apart, so it stands out even where the bar itself is low.
        QColor band = m_highlightColour;
        band.setAlpha(48);
        painter.fillRect(QRectF(plot.left() + m_highlighted * step, plot.top(), step, plot.height()), band);
    }
    for (int i = 0; i < n; ++i) {
        const double height = plot.height() * std::max(0.0, m_values[static_cast<std::size_t>(i)]) / barScale;
        const QRectF bar(plot.left() + i * step + step * 0.15, plot.bottom() - height, step * 0.7, height);
        painter.fillRect(bar, i == m_highlighted ? m_highlightColour : m_barColour);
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
        painter.setPen(QPen(m_overlayColour, 1.5));
        painter.drawPath(path);
    }
    if (labelHeight > 0) {
        painter.setPen(palette().text().color());
        for (int i = 0; i < n && i < m_labels.size(); ++i) {
            const QRectF cell(plot.left() + i * step, plot.bottom(), step, labelHeight + 4);
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, m_labels.mid(i, 1));
        }
    }
}
