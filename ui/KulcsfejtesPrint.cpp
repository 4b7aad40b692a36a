#include "ui/KulcsfejtesPrint.h"

#include "explain/ColumnTexts.h"
#include "explain/LengthTexts.h"
#include "explain/ResultLesson.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/MiniBars.h"
#include "ui/toolkit/PrintedPages.h"
#include "ui/toolkit/Utf8Text.h"

#include "ui_KulcsfejtesUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

namespace {

void writeLengths(PrintedPages& document, const Ui::TKulcsfejtesForm& ui) {
    document.paragraph(ui.lbKulcshosszBevezeto->text());
    if (ui.seKulcshossz->isEnabled())
        document.paragraph(
            utf8ToQString(printedChosenLength(ui.seKulcshossz->value(), ui.lbJavaslat->text().toStdString())));
    document.chart(*ui.bcEgyezes);
    document.paragraph(ui.lbEgyezesMagyarazat->text());
    document.chart(*ui.bcOsztok);
    document.paragraph(ui.lbKasiskiMagyarazat->text());
    document.heading(ui.sgKasiski->accessibleName());
    document.table(*ui.sgKasiski->model());
}

void writeColumns(PrintedPages& document, const Ui::TKulcsfejtesForm& ui, int columns) {
    document.paragraph(ui.lbOszlopokMagyarazat->text());
    for (int number = 1; number <= columns; ++number) {
        const auto* letters = ui.pnOszlopok->findChild<MiniBars*>(QStringLiteral("bcOszlop%1").arg(number));
        const auto* fit = ui.pnOszlopok->findChild<MiniBars*>(QStringLiteral("bcKhiNegyzet%1").arg(number));
        const auto* shift = ui.pnOszlopok->findChild<QSpinBox*>(QStringLiteral("seEltolas%1").arg(number));
        const auto* caseBit = ui.pnOszlopok->findChild<QCheckBox*>(QStringLiteral("cbEset%1").arg(number));
        const auto* keyLetter = ui.pnOszlopok->findChild<QLabel*>(QStringLiteral("lbKulcsbetu%1").arg(number));
        if (letters == nullptr || fit == nullptr || shift == nullptr || caseBit == nullptr || keyLetter == nullptr)
            return;
        const QString line = utf8ToQString(printedColumnLine(number, keyLetter->text().toStdString(),
                                                             shift->text().toStdString(), caseBit->isChecked()));
        const qreal lettersHeight = letters->sizeHint().height();
        const qreal fitHeight = fit->sizeHint().height();
        // A column's line and its two charts stay on one page.
        document.keepTogether(document.lineHeight() * 3 + lettersHeight + fitHeight);
        document.boldParagraph(line);
        document.drawing(lettersHeight, [&](QPainter& painter, const QRectF& box) { letters->draw(painter, box); });
        document.drawing(fitHeight, [&](QPainter& painter, const QRectF& box) { fit->draw(painter, box); });
    }
}

void writeResult(PrintedPages& document, const Ui::TKulcsfejtesForm& ui) {
    document.paragraph(ui.lbEredmenyBevezeto->text());
    document.boldParagraph(
        utf8ToQString(printedKeyLine(ui.edKulcs->text().toStdString(), ui.lbPontszam->text().toStdString())));
    document.paragraph(printedCaption(ui.lbJeloltek->text()));
    document.table(*ui.sgJeloltek->model());
    document.heading(printedCaption(ui.lbElonezet->text()));
    document.lines(ui.mmElonezet->toPlainText().split(QLatin1Char('\n')), ui.mmElonezet->font());
}

} // namespace

void writeKulcsfejtesPage(PrintedPages& document, const Ui::TKulcsfejtesForm& ui, int page, int columns) {
    document.paragraph(ui.lbAllapot->text());
    if (!ui.lbFigyelmeztetes->isHidden() && !ui.lbFigyelmeztetes->text().isEmpty())
        document.boldParagraph(ui.lbFigyelmeztetes->text());
    const QWidget* shown = ui.pcKulcsfejtes->widget(page);
    if (shown == ui.tsKulcshossz)
        writeLengths(document, ui);
    else if (shown == ui.tsOszlopok)
        writeColumns(document, ui, columns);
    else if (shown == ui.tsEredmeny)
        writeResult(document, ui);
}
