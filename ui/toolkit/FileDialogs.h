#pragma once
// The open and save dialogs of the program, behind a seam so tests can script the chosen name.
// Both leave the process's current directory as it was: the information file is looked up there.
// A real dialog is named as the main window names it: "DlgOpen", "dlgSave".

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "ui/toolkit/TestSeam.h"

class QWidget;

// "Open existing file": a typed name of a file that does not exist is accepted as well.
// nullopt when the dialog was closed without a choice.
std::optional<QString> OpenFileName(QWidget* parent);
// "Save file as": an existing file is chosen without an overwrite question.
std::optional<QString> SaveFileName(QWidget* parent);

// "Mentés képként": a PNG or SVG file for a chart; a name typed without an ending gets ".png", and an
// existing file is replaced only after a question.
std::optional<QString> SaveImageFileName(QWidget* parent);

// The name as the file functions of the core take it (the file system's encoding).
std::string fileSystemName(const QString& fileName);

enum class FileDialogKind { Open, Save, SaveImage };
// While an answerer is set no dialog is shown; it gets the dialog's kind and title and returns the
// chosen name, or nullopt for a dialog closed without a choice.
struct FileDialogSeam final
    : TestSeam<std::function<std::optional<QString>(FileDialogKind kind, const QString& title)>> {
    using Kind = FileDialogKind;
};
