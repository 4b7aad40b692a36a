#include "ui/toolkit/PagePrint.h"

#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/PrintedPages.h"
#include "ui/toolkit/WindowFocus.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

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

void printCurrentPage(QTabWidget* pages, const PageWriter& write) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pages->window()->windowTitle());
    if (!askPrinter(printer, pages))
        return;
    if (!printPage(pages, printer, write))
        ShowMessage(qStringToCp1250(QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem fogadta az oldalt.")));
}

} // namespace

bool printPage(QTabWidget* pages, QPrinter& printer, const PageWriter& write) {
    const int page = pages->currentIndex();
    if (page < 0)
        return false;
    const QString title =
        QStringLiteral("%1 – %2").arg(pages->window()->windowTitle(), pages->tabText(page).remove(u'&'));
    PrintedPages document(printer, pages->font());
    if (!document.begin(title))
        return false;
    write(document, page);
    return document.end();
}

void attachPagePrint(QAbstractButton* button, QTabWidget* pages, PageWriter write) {
    QObject::connect(button, &QAbstractButton::clicked, pages,
                     [pages, write = std::move(write)] { runGuarded([&] { printCurrentPage(pages, write); }); });
}
