#include "ui/StepRing.h"

#include "ui/toolkit/Cp1250Text.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

StepRing::StepRing(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void StepRing::setStep(const CipherSettings& settings, char text, char key, int Irany) {
    m_settings = settings;
    m_text = text;
    m_key = key;
    m_irany = Irany;
    update();
}

void StepRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, rect());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void StepRing::draw(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Ring& ring = *m_settings.ring;
    const int n = ring.size();
    const double side = std::min(area.width(), area.height());
    const QPointF centre = area.center();
    // Each letter gets its share of the outer circle; the font follows it.
    const double outer = side / 2.0 - side * 0.05;
    const double letterRoom = 2 * M_PI * outer / n;
    QFont font = this->font();
    font.setPixelSize(std::max(7, static_cast<int>(letterRoom * 0.8)));
    const double inner = outer - font.pixelSize() * 2.2;
    const int current = ring.position(m_text) - 1;

    const QColor textColour(192, 0, 0);
    const QColor resultColour(0, 0, 192);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawEllipse(centre, outer + font.pixelSize() * 0.7, outer + font.pixelSize() * 0.7);
    painter.drawEllipse(centre, (outer + inner) / 2, (outer + inner) / 2);
    painter.drawEllipse(centre, inner - font.pixelSize() * 0.7, inner - font.pixelSize() * 0.7);

    const double cell = font.pixelSize() * 1.3;
    for (int i = 0; i < n; ++i) {
        // Position 1 at the top, clockwise.
        const double angle = 2 * M_PI * i / n - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        const char letter = ring.letters()[static_cast<std::size_t>(i)];
        const char result = ringStep(m_settings, letter, m_key, m_irany);
        const bool marked = i == current;
        for (const auto& [radius, shown, colour] :
             {std::tuple{outer, letter, textColour}, std::tuple{inner, result, resultColour}}) {
            const QRectF box(centre + direction * radius - QPointF(cell / 2, cell / 2), QSizeF(cell, cell));
            QFont letterFont = font;
            letterFont.setBold(marked);
            painter.setFont(letterFont);
            if (marked) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(255, 230, 120));
                painter.drawEllipse(box);
            }
            painter.setPen(colour);
            painter.drawText(box, Qt::AlignCenter, cp1250Char(shown));
        }
    }
    if (current >= 0) {
        // The spoke from the letter to the letter it becomes.
        const double angle = 2 * M_PI * current / n - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.setPen(QPen(QColor(200, 150, 0), 2));
        painter.drawLine(centre + direction * (inner - cell), centre + direction * (inner - cell * 2.5));
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font);
    painter.drawText(QRectF(centre - QPointF(inner / 2, inner / 4), QSizeF(inner, inner / 2)),
                     Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("kívül: a szöveg betűje\nbelül: amivé válik"));
    painter.restore();
}
