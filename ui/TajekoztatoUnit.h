#pragma once
// The information window: shows the information file "Zorvalin.inf" of the current directory,
// read-only, in its text area. The main window's "&Tájékoztató" command (TFoForm::miTajekoztatoClick,
// in FoFormTajekoztato.cpp) shows it and loads the file; "&Elolvastam" hides it and enables that
// command again through FoForm.

#include <QMainWindow>
#include <memory>

class QAction;
class QMenuBar;
class QPushButton;
class TMemo;

namespace Ui {
class TTajekoztatoForm;
}

class TTajekoztatoForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TTajekoztatoForm)
public:
    explicit TTajekoztatoForm(QWidget* parent = nullptr);
    ~TTajekoztatoForm() override;

    // The controls, by name.
    QPushButton* btElovastam() const;
    QMenuBar* MainMenu1() const;
    QAction* miNyomtatas() const;
    TMemo* mmTajekoztato() const;

public slots:
    void btElovastamClick();

private:
    std::unique_ptr<Ui::TTajekoztatoForm> ui;
};

extern TTajekoztatoForm* TajekoztatoForm;
