#include "ui/LepesenkentPrint.h"

#include "explain/StepSentences.h"
#include "ui/StepRing.h"
#include "ui/toolkit/PrintedPages.h"
#include "ui/toolkit/Utf8Text.h"

#include "ui_LepesenkentUnit.h"

#include <algorithm>

void writeLepesenkentPage(PrintedPages& document, const Ui::TLepesenkentForm& ui, int page) {
    document.paragraph(ui.lbAllapot->text());
    if (ui.sgSav->columnCount() > 0) {
        document.paragraph(utf8ToQString(printedPlace(ui.sePozicio->text().toStdString(),
                                                      ui.lbHossz->text().toStdString(), ui.cbDekodolas->isChecked())));
        document.heading(ui.sgSav->accessibleName());
        document.letterTable(*ui.sgSav->model());
    }
    const QWidget* shown = ui.pcLepesenkent->widget(page);
    if (shown == ui.tsGyuru) {
        const qreal side = std::min(document.pageWidth() * 0.8, document.pageHeight() * 0.55);
        document.drawing(side, [&](QPainter& painter, const QRectF& box) { ui.bcGyuru->draw(painter, box); });
        document.paragraph(ui.lbLepes->text());
    } else if (shown == ui.tsTabla) {
        document.paragraph(ui.lbTabla->text());
        document.heading(ui.sgTabla->accessibleName());
        document.letterTable(*ui.sgTabla->model());
    }
}
