#include "ui/TajekoztatoUnit.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>

#include "core/TextFile.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/Memo.h"

#include "ui_TajekoztatoUnit.h"

TTajekoztatoForm* TajekoztatoForm = nullptr;

TTajekoztatoForm::TTajekoztatoForm(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TTajekoztatoForm>()) {
    ui->setupUi(this);
    ApplyPixelFonts(this);
    // Menus are drawn in the desktop's menu font, not in the window's.
    ui->MainMenu1->setFont(QApplication::font(ui->MainMenu1));
    // The client area is 400 x 298 below the menu bar, whose height follows the font.
    resize(400, 298 + ui->MainMenu1->sizeHint().height());
    // uic leaves out a top-level window's position: the window opens at 8, 3 of the screen.
    move(8, 3);
    connect(ui->btElovastam, &QPushButton::clicked, this, guarded(this, &TTajekoztatoForm::btElovastamClick));
}

TTajekoztatoForm::~TTajekoztatoForm() = default;

void TTajekoztatoForm::showFile(const std::string& fileName) {
    show();
    loadLines(ui->mmTajekoztato->lines(), fileName);
    ui->mmTajekoztato->setReadOnly(true);
}

void TTajekoztatoForm::btElovastamClick() {
    hide();
    emit closedByButton();
}
