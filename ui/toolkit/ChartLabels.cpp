#include "ui/toolkit/ChartLabels.h"

namespace {
// Room between a label and the ends of its bar.
constexpr qreal Padding = 2;
} // namespace

ValueLabelSpot placeValueLabel(const QRectF& bar, const QRectF& plot, qreal slotWidth, QSizeF text, bool turned) {
    const QSizeF box = turned ? text.transposed() : text;
    if (box.width() <= bar.width() && box.height() + 2 * Padding <= bar.height())
        return {ValueLabelSpot::Inside, QRectF(QPointF(bar.center().x() - box.width() / 2, bar.top() + Padding), box)};
    if (box.width() <= slotWidth && box.height() + 2 * Padding <= bar.top() - plot.top())
        return {ValueLabelSpot::Above,
                QRectF(QPointF(bar.center().x() - box.width() / 2, bar.top() - Padding - box.height()), box)};
    return {};
}

int labelStep(qreal slotWidth, qreal widest, qreal gap) {
    if (slotWidth <= 0)
        return 1;
    for (int power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            const int step = factor * power;
            if (step * slotWidth >= widest + gap || step >= 1000000)
                return step;
        }
    }
}
