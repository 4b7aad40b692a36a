#include "ui/StepRing.h"

#include "explain/StepSentences.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Utf8Text.h"

#include <QFontInfo>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

StepRing::StepRing(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

namespace {

// In letter sizes: the room of a letter along the inner circle, the distance from the inner letters
// to the outer ones, and the room outside the outer letters' centres to the outer circle.
constexpr double LetterPitch = 1.05;
constexpr double RingGap = 2.0;
constexpr double OuterRoom = 0.6;
// The share of the widget's side between its edge and the outer circle.
constexpr double Border = 0.02;

// The radius of the outer letters' centres, in letter sizes, for a ring of `n` letters: the inner
// letters have their pitch on the inner circle.
double outerRadius(int n) {
    return n * LetterPitch / (2 * M_PI) + RingGap;
}

// The side of a square that holds the ring of `n` letters of `pixels` size.
double sideFor(int n, double pixels) {
    return 2 * (outerRadius(n) + OuterRoom) * pixels / (1 - 2 * Border);
}

} // namespace

int StepRing::textPixelSize() const {
    return QFontInfo(font()).pixelSize();
}

int StepRing::letterPixelSize() const {
    return letterPixelSizeIn(rect());
}

int StepRing::letterPixelSizeIn(const QRectF& area) const {
    const int n = m_settings.ring->size();
    const double side = std::min(area.width(), area.height());
    const double fitting = side * (1 - 2 * Border) / (2 * (outerRadius(n) + OuterRoom));
    return std::max(textPixelSize(), static_cast<int>(fitting));
}

QSize StepRing::minimumSizeHint() const {
    const int side = static_cast<int>(std::ceil(sideFor(m_settings.ring->size(), textPixelSize())));
    return {side, side};
}

void StepRing::setStep(const CipherSettings& settings, char text, char key, int Irany) {
    const bool resized = settings.ring != m_settings.ring;
    m_settings = settings;
    m_text = text;
    m_key = key;
    m_irany = Irany;
    if (resized)
        updateGeometry();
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
    const QPointF centre = area.center();
    QFont font = this->font();
    font.setPixelSize(letterPixelSizeIn(area));
    const double outer = outerRadius(n) * font.pixelSize();
    const double inner = outer - font.pixelSize() * RingGap;
    const int current = ring.position(m_text) - 1;

    const QColor textColour(192, 0, 0);
    const QColor resultColour(0, 0, 192);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawEllipse(centre, outer + font.pixelSize() * OuterRoom, outer + font.pixelSize() * OuterRoom);
    painter.drawEllipse(centre, (outer + inner) / 2, (outer + inner) / 2);
    painter.drawEllipse(centre, inner - font.pixelSize() * OuterRoom, inner - font.pixelSize() * OuterRoom);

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
    // Across the middle of the inner circle, clear of the spoke's inner end.
    painter.drawText(QRectF(centre - QPointF(inner * 0.8, inner / 4), QSizeF(inner * 1.6, inner / 2)),
                     Qt::AlignCenter | Qt::TextWordWrap, utf8ToQString(ringCaption()));
    painter.restore();
}
