#include "ui/toolkit/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

#include "ui/toolkit/WindowFocus.h"

namespace {

std::optional<QString> ask(QWidget* parent, FileDialogSeam::Kind kind, const QString& title) {
    if (FileDialogSeam::answerer()) {
        return FileDialogSeam::answerer()(kind, title);
    }
    const QString currentDir = QDir::currentPath();
    const QPointer<QWidget> below = parent != nullptr ? parent->window() : QApplication::activeWindow();
    QFileDialog dialog(parent, title, currentDir);
    dialog.setObjectName(kind == FileDialogSeam::Kind::Open ? QStringLiteral("DlgOpen") : QStringLiteral("dlgSave"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind == FileDialogSeam::Kind::SaveImage) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({QStringLiteral("PNG-kép (*.png)"), QStringLiteral("SVG-rajz (*.svg)")});
        dialog.setDefaultSuffix(QStringLiteral("png"));
        // The suffix follows the type chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter.contains(QLatin1String("*.svg")) ? QStringLiteral("svg")
                                                                            : QStringLiteral("png"));
        });
    } else if (kind == FileDialogSeam::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QDir::setCurrent(currentDir);
    ReturnToWindow(below);
    if (!chosen) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> OpenFileName(QWidget* parent) {
    return ask(parent, FileDialogSeam::Kind::Open, QStringLiteral("Open existing file"));
}

std::optional<QString> SaveFileName(QWidget* parent) {
    return ask(parent, FileDialogSeam::Kind::Save, QStringLiteral("Save file as"));
}

std::optional<QString> SaveImageFileName(QWidget* parent) {
    return ask(parent, FileDialogSeam::Kind::SaveImage, QStringLiteral("Mentés képként"));
}

std::string fileSystemName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}
