#include "ui/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
#include <optional>
#include <string>
#include <string_view>

#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"

#include "ui_Unit1.h"

TFoForm* FoForm = nullptr;

namespace {

// The program's messages are written here in UTF-8 and shown as Windows-1250 text.
std::string cp1250(std::string_view utf8) {
    return utf8ToCp1250(utf8).value();
}

// The file functions name the file in the file system's encoding; the report shows it as such.
template <class F> void withFileName(F&& operation) {
    try {
        std::forward<F>(operation)();
    } catch (const FileError& e) {
        throw TextError(QFile::decodeName(e.what()));
    }
}

} // namespace

TFoForm::TFoForm(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFoForm>()) {
    ui->setupUi(this);
    ApplyPixelFonts(this);
    // Menus are drawn in the desktop's menu font, not in the window's.
    ui->MainMenu1->setFont(QApplication::font(ui->MainMenu1));
    for (QMenu* menu : {ui->miFomenu, ui->miKiertekeles, ui->miSegitseg}) {
        QAction* item = menu->menuAction();
        item->setObjectName(menu->objectName());
        // The submenu's item holds its enabled state; the menu itself follows it.
        connect(item, &QAction::changed, menu, [menu, item] { menu->setEnabled(item->isEnabled()); });
    }
    // The window definition cannot hold a submenu item's enabled state.
    ui->miKiertekeles->menuAction()->setEnabled(false);
    // The client area is 400 x 290 below the menu bar.
    resize(400, 290 + menuBar()->sizeHint().height());
    for (QPushButton* button : {ui->btFajlbol, ui->btFajlba}) {
        button->installEventFilter(this);
    }

    connect(ui->edKulcs, &QLineEdit::textChanged, this, guarded(this, &TFoForm::edKulcsChange));
    connect(ui->edKulcs, &TEdit::OnEnter, this, guarded(this, &TFoForm::edKulcsEnter));
    connect(ui->edKulcs, &TEdit::OnEditingDone, this, guarded(this, &TFoForm::edKulcsEnter));
    connect(ui->mmInput, &TMemo::change, this, guarded(this, &TFoForm::mmInputChange));
    connect(ui->mmOutput, &TMemo::change, this, guarded(this, &TFoForm::mmOutputChange));
    connect(ui->cbMagyarABC, &QCheckBox::toggled, this, guarded(this, &TFoForm::cbMagyarABCChange));
    connect(ui->cbNullatol, &QCheckBox::toggled, this, guarded(this, &TFoForm::cbNullatolChange));
    connect(ui->btFajlbol, &QPushButton::clicked, this, guarded(this, &TFoForm::btFajlbolClick));
    connect(ui->btFajlba, &QPushButton::clicked, this, guarded(this, &TFoForm::btFajlbaClick));
    connect(ui->miKodolas, &QAction::triggered, this, guarded(this, &TFoForm::miKodolasClick));
    connect(ui->miDekodolas, &QAction::triggered, this, guarded(this, &TFoForm::miDekodolasClick));
    connect(ui->miTorlesek, &QAction::triggered, this, guarded(this, &TFoForm::miTorlesekClick));
    connect(ui->miOutputInputba, &QAction::triggered, this, guarded(this, &TFoForm::miOutputInputbaClick));
    connect(ui->miKilepes, &QAction::triggered, this, guarded(this, &TFoForm::miKilepesClick));
    connect(ui->miBetugyakorisag, &QAction::triggered, this, guarded(this, &TFoForm::miBetugyakorisagClick));
    connect(ui->miEgyebek, &QAction::triggered, this, guarded(this, &TFoForm::miEgyebekClick));
    connect(ui->miTajekoztato, &QAction::triggered, this, guarded(this, &TFoForm::miTajekoztatoClick));
    connect(ui->miNevjegy, &QAction::triggered, this, guarded(this, &TFoForm::miNevjegyClick));
}

TFoForm::~TFoForm() {
    // The controls still send focus and change events while they are torn down; no handler may run.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
    if (FoForm == this) {
        FoForm = nullptr;
    }
}

QPushButton* TFoForm::btFajlbol() const {
    return ui->btFajlbol;
}
QPushButton* TFoForm::btFajlba() const {
    return ui->btFajlba;
}
QCheckBox* TFoForm::cbMagyarABC() const {
    return ui->cbMagyarABC;
}
QCheckBox* TFoForm::cbNullatol() const {
    return ui->cbNullatol;
}
QLineEdit* TFoForm::edKulcs() const {
    return ui->edKulcs;
}
TMemo* TFoForm::mmInput() const {
    return ui->mmInput;
}
TMemo* TFoForm::mmOutput() const {
    return ui->mmOutput;
}
QAction* TFoForm::miFomenu() const {
    return ui->miFomenu->menuAction();
}
QAction* TFoForm::miKodolas() const {
    return ui->miKodolas;
}
QAction* TFoForm::miDekodolas() const {
    return ui->miDekodolas;
}
QAction* TFoForm::miTorlesek() const {
    return ui->miTorlesek;
}
QAction* TFoForm::miOutputInputba() const {
    return ui->miOutputInputba;
}
QAction* TFoForm::miKilepes() const {
    return ui->miKilepes;
}
QAction* TFoForm::miKiertekeles() const {
    return ui->miKiertekeles->menuAction();
}
QAction* TFoForm::miBetugyakorisag() const {
    return ui->miBetugyakorisag;
}
QAction* TFoForm::miEgyebek() const {
    return ui->miEgyebek;
}
QAction* TFoForm::miSegitseg() const {
    return ui->miSegitseg->menuAction();
}
QAction* TFoForm::miTajekoztato() const {
    return ui->miTajekoztato;
}
QAction* TFoForm::miNevjegy() const {
    return ui->miNevjegy;
}

void TFoForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        runGuarded([this] { FoFormActivate(); });
    }
}

bool TFoForm::eventFilter(QObject* watched, QEvent* event) {
    // Alt with a button's access key presses it at once, as a click would: the button takes the
    // focus (the key field's editing is done first), then its command runs. Qt would press it a
    // moment later.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        button->setFocus(Qt::ShortcutFocusReason);
        if (button->isEnabled()) {
            button->click();
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFoForm::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, whatever the other windows show. The key field
    // losing the focus on the way out must not start an encoding.
    ui->edKulcs->blockSignals(true);
    event->accept();
    QCoreApplication::quit();
}

void TFoForm::FoFormActivate() {
    MagyarABC = ui->cbMagyarABC->isChecked();
}

// The key rule.
void TFoForm::edKulcsChange() {
    if (!ui->mmInput->lines().hasLines()) {
        ui->miKodolas->setEnabled(false);
        ui->miDekodolas->setEnabled(false);
        return;
    }
    const bool hasKey = !ui->edKulcs->text().isEmpty();
    ui->miKodolas->setEnabled(hasKey);
    ui->miDekodolas->setEnabled(hasKey);
    if (hasKey) {
        ui->btFajlba->setEnabled(false);
    }
}

void TFoForm::edKulcsEnter() {
    if (ui->miKodolas->isEnabled()) {
        miKodolasClick();
    }
}

// The input rule.
void TFoForm::mmInputChange() {
    const bool hasLines = ui->mmInput->lines().hasLines();
    miKiertekeles()->setEnabled(hasLines);
    ui->miBetugyakorisag->setEnabled(hasLines);
    ui->miEgyebek->setEnabled(hasLines);
    const bool canEncode = hasLines && !ui->edKulcs->text().isEmpty();
    ui->miKodolas->setEnabled(canEncode);
    ui->miDekodolas->setEnabled(canEncode);
}

// The output rule.
void TFoForm::mmOutputChange() {
    const bool hasLines = ui->mmOutput->lines().hasLines();
    miKiertekeles()->setEnabled(hasLines);
    ui->miBetugyakorisag->setEnabled(hasLines);
    ui->miEgyebek->setEnabled(hasLines);
}

void TFoForm::cbMagyarABCChange() {
    MagyarABC = ui->cbMagyarABC->isChecked();
}

void TFoForm::cbNullatolChange() {
    Nullatol = ui->cbNullatol->isChecked();
}

void TFoForm::btFajlbolClick() {
    const std::optional<QString> fileName = OpenFileName(this);
    if (!fileName) {
        ShowMessage(cp1250("A fájlmegnyitás sikertelen."));
        return;
    }
    withFileName([&] { loadLines(ui->mmInput->lines(), fileSystemName(*fileName)); });
    edKulcsChange();
    ui->miTorlesek->setEnabled(true);
    miKiertekeles()->setEnabled(true);
    ui->miBetugyakorisag->setEnabled(true);
    ui->miEgyebek->setEnabled(true);
}

void TFoForm::btFajlbaClick() {
    const std::optional<QString> fileName = SaveFileName(this);
    if (!fileName) {
        ShowMessage(cp1250("A fájlmentés sikertelen."));
        return;
    }
    withFileName([&] { saveLines(ui->mmOutput->lines(), fileSystemName(*fileName)); });
    ui->btFajlba->setEnabled(false);
}

void TFoForm::Kodolas(int Irany) {
    {
        // The output is filled in one go when the batch closes; the output rule still runs per line.
        TMemo::AppendBatch batch(*ui->mmOutput);
        SzovegKodol(ui->mmInput->lines(), ui->edKulcs->bytes(), Irany, ui->mmOutput->lines(),
                    CipherSettings::fromSwitches());
    }
    ui->btFajlba->setEnabled(true);
    ui->miTorlesek->setEnabled(true);
    miKiertekeles()->setEnabled(true);
    ui->miBetugyakorisag->setEnabled(true);
    ui->miEgyebek->setEnabled(true);
}

void TFoForm::miKodolasClick() {
    Kodolas(+1);
}

void TFoForm::miDekodolasClick() {
    Kodolas(-1);
}

void TFoForm::miTorlesekClick() {
    ui->mmInput->lines().clear();
    ui->mmOutput->lines().clear();
    ui->edKulcs->setText(QString());
    ui->btFajlba->setEnabled(false);
    for (QAction* item : {ui->miTorlesek, ui->miOutputInputba, miKiertekeles(), ui->miBetugyakorisag, ui->miEgyebek}) {
        item->setEnabled(false);
    }
}

void TFoForm::miOutputInputbaClick() {
    LineList& input = ui->mmInput->lines();
    const LineList& output = ui->mmOutput->lines();
    input.clear();
    {
        TMemo::AppendBatch batch(*ui->mmInput);
        const int count = output.count();
        for (int i = 0; i < count; ++i) {
            input.append(output.line(i));
        }
    }
    edKulcsChange();
}

void TFoForm::miKilepesClick() {
    close();
}

void TFoForm::miNevjegyClick() {
    // Short enough for the box to show it on one line.
    ShowMessage(cp1250("titkositas 1.0 - Készítette: a Titkosítás csapata."));
}
