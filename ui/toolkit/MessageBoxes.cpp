#include "ui/toolkit/MessageBoxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdlib>

#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/WindowFocus.h"

namespace {

// The program's title: the running executable's file name without its extension, so a renamed
// copy shows its own name.
QString programTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// The texts hold CR line breaks; the box shows them as line breaks.
QString shown(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void prepare(QMessageBox& box, QMessageBox::Icon icon, const QString& text) {
    box.setWindowTitle(programTitle());
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(shown(text));
}

QString reportText(QString message) {
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.'))) {
        message += QLatin1Char('.');
    }
    return message + QStringLiteral("\r\rPress Ok to ignore.\rPress Cancel to stop the program.");
}

} // namespace

void ShowMessage(const std::string& text) {
    if (MessageBoxSeam::answerer()) {
        MessageBoxSeam::answerer()(MessageBoxSeam::Box{MessageBoxSeam::Box::Message, text});
        return;
    }
    const QPointer<QWidget> below = QApplication::activeWindow();
    QMessageBox box(below);
    prepare(box, QMessageBox::Information, cp1250ToQString(text));
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    ReturnToWindow(below);
}

void ReportError(const std::string& message) {
    ReportErrorText(cp1250ToQString(message));
}

void ReportErrorText(const QString& message) {
    const QString text = reportText(message);
    bool goOn = false;
    if (MessageBoxSeam::answerer()) {
        goOn = MessageBoxSeam::answerer()(MessageBoxSeam::Box{MessageBoxSeam::Box::ErrorReport, qStringToCp1250(text)});
    } else {
        const QPointer<QWidget> below = QApplication::activeWindow();
        QMessageBox box(below);
        prepare(box, QMessageBox::Critical, text);
        QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        box.exec();
        goOn = box.clickedButton() == ok;
        if (goOn) {
            ReturnToWindow(below);
        }
    }
    if (!goOn) {
        // Stop at once: no close handling, nothing saved.
        std::_Exit(EXIT_FAILURE);
    }
}
