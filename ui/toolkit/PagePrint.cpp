#include "ui/toolkit/PagePrint.h"

#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/WindowFocus.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <algorithm>

namespace {

bool askPrinter(QPrinter& printer, QWidget* parent) {
    if (const PrintDialogSeam::Answerer& answerer = PrintDialogSeam::answerer())
        return answerer(printer);
    const QPointer<QWidget> below = parent->window();
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    ReturnToWindow(below);
    return accepted;
}

void printCurrentPage(QTabWidget* pages) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages->window()->windowTitle());
    if (!askPrinter(printer, pages))
        return;
    if (!printPage(pages, printer))
        ShowMessage(qStringToCp1250(QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem fogadta az oldalt.")));
}

} // namespace

bool printPage(QTabWidget* pages, QPrinter& printer) {
    QWidget* page = pages->currentWidget();
    if (page == nullptr)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF sheet = printer.pageLayout().paintRectPixels(printer.resolution());
    const QString title = QStringLiteral("%1 – %2").arg(pages->window()->windowTitle(),
                                                        pages->tabText(pages->currentIndex()).remove(u'&'));
    QFont titleFont = page->font();
    titleFont.setPointSizeF(14);
    painter.setFont(titleFont);
    const QRectF titleBox(0, 0, sheet.width(), painter.fontMetrics().height() * 1.6);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop, title);
    // The page as it stands on the screen, as large as the rest of the sheet allows.
    const double scale = std::min(sheet.width() / page->width(), (sheet.height() - titleBox.height()) / page->height());
    painter.translate(0, titleBox.height());
    painter.scale(scale, scale);
    page->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

void attachPagePrint(QAbstractButton* button, QTabWidget* pages) {
    QObject::connect(button, &QAbstractButton::clicked, pages,
                     [pages] { runGuarded([pages] { printCurrentPage(pages); }); });
}
