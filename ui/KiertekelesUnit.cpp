#include "ui/KiertekelesUnit.h"

#include "ui_KiertekelesUnit.h"

TKiertekelesForm* KiertekelesForm = nullptr;

TKiertekelesForm::TKiertekelesForm(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TKiertekelesForm>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
}

TKiertekelesForm::~TKiertekelesForm() = default;
