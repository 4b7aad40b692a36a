#include "ui/Unit1.h"

#include <QAction>

#include "core/TextFile.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"

// The window is shown before the file is read, so on a failure the message appears in front of
// it and it keeps the text it held. Any error ends in the same message, never in the error report.
void TFoForm::miTajekoztatoClick() {
    try {
        TajekoztatoForm->show();
        loadLines(TajekoztatoForm->mmTajekoztato()->lines(), "Zorvalin.inf");
        TajekoztatoForm->mmTajekoztato()->setReadOnly(true);
        miTajekoztato()->setEnabled(false);
    } catch (...) {
        ShowMessage("A t\xE1j\xE9koztat\xF3 f\xE1jlmegnyit\xE1s sikertelen.");
    }
}
