#include "ui/TajekoztatoUnit.h"

#include "ui/Unit1.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/Memo.h"

#include "ui_TajekoztatoUnit.h"

TTajekoztatoForm* TajekoztatoForm = nullptr;

TTajekoztatoForm::TTajekoztatoForm(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TTajekoztatoForm>()) {
    ui->setupUi(this);
    connect(ui->btElovastam, &QPushButton::clicked, this, guarded(this, &TTajekoztatoForm::btElovastamClick));
}

TTajekoztatoForm::~TTajekoztatoForm() = default;

QPushButton* TTajekoztatoForm::btElovastam() const {
    return ui->btElovastam;
}
QMenuBar* TTajekoztatoForm::MainMenu1() const {
    return ui->MainMenu1;
}
QAction* TTajekoztatoForm::miNyomtatas() const {
    return ui->miNyomtatas;
}
TMemo* TTajekoztatoForm::mmTajekoztato() const {
    return ui->mmTajekoztato;
}

void TTajekoztatoForm::btElovastamClick() {
    hide();
    FoForm->miTajekoztato()->setEnabled(true);
}
