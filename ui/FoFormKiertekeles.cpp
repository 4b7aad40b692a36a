// The main window's evaluation commands: they count the texts and fill the evaluation window.

#include "ui/KiertekelesUnit.h"
#include "ui/Unit1.h"

void TFoForm::miBetugyakorisagClick() {}

void TFoForm::miEgyebekClick() {}
