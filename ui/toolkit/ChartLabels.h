#pragma once
// Where a chart's own texts go so that none is cut or crossed: a bar's value inside the top of its
// bar, above the bar, or nowhere (its tooltip has it); and every how many categories a label is
// written when all of them would not stand apart.

#include <QRectF>
#include <QSizeF>

struct ValueLabelSpot {
    enum Where { Hidden, Inside, Above };
    Where where = Hidden;
    // The label's box; a turned label's box is as tall as its text is long.
    QRectF box;
};

// `bar`, `plot`: the bar and the plot area in one set of coordinates; `slotWidth`: the room of one
// category; `text`: the size of the label's text written level; `turned`: written on end.
ValueLabelSpot placeValueLabel(const QRectF& bar, const QRectF& plot, qreal slotWidth, QSizeF text, bool turned);

// The least of 1, 2, 5, 10, 20, 50, ... categories from one label to the next so that labels
// `widest` wide, `gap` apart, fit into `slotWidth` each.
int labelStep(qreal slotWidth, qreal widest, qreal gap);
