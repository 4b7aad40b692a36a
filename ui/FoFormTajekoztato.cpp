#include "ui/Unit1.h"

#include "ui/TajekoztatoUnit.h"

void TFoForm::miTajekoztatoClick() {}
