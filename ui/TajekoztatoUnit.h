#pragma once
// The information window: shows a text file, read-only, in its text area (the main window's
// "&Tájékoztató" command asks it to show the information file "Zorvalin.inf" of the current
// directory). "&Elolvastam" hides it and reports so; it knows no other window.

#include <QMainWindow>
#include <memory>
#include <string>

namespace Ui {
class TTajekoztatoForm;
}

class TTajekoztatoForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTajekoztatoForm)
public:
    explicit TTajekoztatoForm(QWidget* parent = nullptr);
    ~TTajekoztatoForm() override;

    // Shows the window (a visible one stays as it is), then replaces its text with the file's and
    // makes it read-only. Throws when the file cannot be read: the window then stays visible with the
    // text it held.
    void showFile(const std::string& fileName);

signals:
    // "&Elolvastam" hid the window.
    void closedByButton();

public slots:
    void btElovastamClick();

private:
    std::unique_ptr<Ui::TTajekoztatoForm> ui;
};

extern TTajekoztatoForm* TajekoztatoForm;
