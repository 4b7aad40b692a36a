#include "ui/ProgramStart.h"

#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/Application.h"

void CreateWindows() {
    FoForm = new TFoForm;
    TajekoztatoForm = new TTajekoztatoForm;
    KiertekelesForm = new TKiertekelesForm;
    KulcsfejtesForm = new TKulcsfejtesForm;
    LepesenkentForm = new TLepesenkentForm;
    FoForm->attachWindows(*TajekoztatoForm, *KiertekelesForm, *KulcsfejtesForm);
    FoForm->attachStepWindow(*LepesenkentForm);
}

void DestroyWindows() {
    delete LepesenkentForm;
    LepesenkentForm = nullptr;
    delete KulcsfejtesForm;
    KulcsfejtesForm = nullptr;
    delete KiertekelesForm;
    KiertekelesForm = nullptr;
    delete TajekoztatoForm;
    TajekoztatoForm = nullptr;
    delete FoForm;
    FoForm = nullptr;
}

int RunProgram(int argc, char** argv) {
    TApplication application(argc, argv);
    InstallFontSubstitutes();
    CreateWindows();
    FoForm->show();
    // Its first activation switches the Hungarian ring on; a bare X server would not activate it.
    FoForm->activateWindow();
    const int result = TApplication::exec();
    DestroyWindows();
    return result;
}
