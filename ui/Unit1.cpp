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
#include <QTextDocument>
#include <optional>
#include <string>
#include <string_view>

#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Guarded.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/WindowFocus.h"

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

// Room for the displayed lines of `area` appended to another area: its characters and a break after
// each line.
qsizetype roomForLinesOf(const TMemo& area) {
    return area.rawText().size() + area.lines().count();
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
    connect(ui->miKulcsfejtes, &QAction::triggered, this, guarded(this, &TFoForm::miKulcsfejtesClick));
    connect(ui->miLepesenkent, &QAction::triggered, this, guarded(this, &TFoForm::miLepesenkentClick));
    // Loads and clears change the input without its change event: the rule follows the text itself.
    connect(ui->mmInput->document(), &QTextDocument::contentsChanged, this, [this] { keyRecoveryRule(); });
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

void TFoForm::attachWindows(TTajekoztatoForm& tajekoztato, TKiertekelesForm& kiertekeles,
                            TKulcsfejtesForm& kulcsfejtes) {
    m_tajekoztato = &tajekoztato;
    m_kiertekeles = &kiertekeles;
    m_kulcsfejtes = &kulcsfejtes;
    connect(&tajekoztato, &TTajekoztatoForm::closedByButton, this, [this] {
        ui->miTajekoztato->setEnabled(true);
        ReturnToWindow(this);
    });
    connect(&kiertekeles, &TKiertekelesForm::gyakorisagEntered, this, guarded(this, &TFoForm::miBetugyakorisagClick));
    connect(&kiertekeles, &TKiertekelesForm::egyebekEntered, this, guarded(this, &TFoForm::miEgyebekClick));
    connect(&kiertekeles, &TKiertekelesForm::closedByButton, this, [this] {
        setEvaluationMenu(true);
        ReturnToWindow(this);
    });

    // The key-recovery window analyses the input under the switches in force; it learns of every
    // change to either and asks for the text again when it needs it.
    const auto stale = [this] { m_kulcsfejtes->markStale(); };
    connect(ui->mmInput->document(), &QTextDocument::contentsChanged, &kulcsfejtes, stale);
    connect(ui->cbMagyarABC, &QCheckBox::toggled, &kulcsfejtes, stale);
    connect(ui->cbNullatol, &QCheckBox::toggled, &kulcsfejtes, stale);
    connect(&kulcsfejtes, &TKulcsfejtesForm::analysisRequested, this, [this] {
        runGuarded([this] {
            // A copy of the document's buffer; the worker makes it Windows-1250 text.
            m_kulcsfejtes->analyse([text = ui->mmInput->rawText()] { return TMemo::textOf(text); },
                                   CipherSettings::fromSwitches());
        });
    });
    connect(&kulcsfejtes, &TKulcsfejtesForm::keyTaken, this, [this](const std::string& key) {
        runGuarded([&] {
            // The focus leaves the key field first: its trigger encodes when the field loses the
            // focus and again when the window comes forward with the focus in it, which would encode
            // the decoded text once more. The output area triggers nothing.
            ui->mmOutput->setFocus(Qt::OtherFocusReason);
            // As if typed: the key field's own rule enables the commands; then the decode command.
            ui->edKulcs->setText(cp1250ToQString(key));
            if (ui->miDekodolas->isEnabled()) {
                miDekodolasClick();
            }
            raise();
            ActivateNow(this);
        });
    });
}

void TFoForm::attachStepWindow(TLepesenkentForm& lepesenkent) {
    m_lepesenkent = &lepesenkent;
    // The step-by-step window shows the input under the key and the switches in force; it learns of
    // every change to any of them and asks for them again when it needs them.
    const auto stale = [this] { m_lepesenkent->markStale(); };
    connect(ui->mmInput->document(), &QTextDocument::contentsChanged, &lepesenkent, stale);
    connect(ui->edKulcs, &QLineEdit::textChanged, &lepesenkent, stale);
    connect(ui->cbMagyarABC, &QCheckBox::toggled, &lepesenkent, stale);
    connect(ui->cbNullatol, &QCheckBox::toggled, &lepesenkent, stale);
    connect(&lepesenkent, &TLepesenkentForm::refreshRequested, this, [this] {
        runGuarded([this] {
            m_lepesenkent->setSteps(ui->mmInput->lines().text(), ui->edKulcs->bytes(), CipherSettings::fromSwitches());
        });
    });
}

QAction* TFoForm::miKiertekeles() const {
    return ui->miKiertekeles->menuAction();
}

void TFoForm::keyRecoveryRule() {
    ui->miKulcsfejtes->setEnabled(ui->mmInput->lines().hasLines());
}

bool TFoForm::canEncode() const {
    return ui->mmInput->lines().hasLines() && !ui->edKulcs->text().isEmpty();
}

void TFoForm::setEncodingCommands(bool enabled) {
    ui->miKodolas->setEnabled(enabled);
    ui->miDekodolas->setEnabled(enabled);
    ui->miLepesenkent->setEnabled(enabled);
}

void TFoForm::setEvaluationMenu(bool enabled) {
    miKiertekeles()->setEnabled(enabled);
    ui->miBetugyakorisag->setEnabled(enabled);
    ui->miEgyebek->setEnabled(enabled);
}

void TFoForm::enableClearAndEvaluation() {
    ui->miTorlesek->setEnabled(true);
    setEvaluationMenu(true);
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

// The key rule: while the key is being edited, the output no longer matches key and input.
void TFoForm::edKulcsChange() {
    const bool encodable = canEncode();
    setEncodingCommands(encodable);
    if (encodable) {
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
    setEvaluationMenu(ui->mmInput->lines().hasLines());
    setEncodingCommands(canEncode());
    // Lines appended in a batch reach the text only when it closes.
    keyRecoveryRule();
}

// The output rule.
void TFoForm::mmOutputChange() {
    setEvaluationMenu(ui->mmOutput->lines().hasLines());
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
    enableClearAndEvaluation();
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
        TMemo::AppendBatch batch(*ui->mmOutput, roomForLinesOf(*ui->mmInput));
        SzovegKodol(ui->mmInput->lines(), ui->edKulcs->bytes(), Irany, ui->mmOutput->lines(),
                    CipherSettings::fromSwitches());
    }
    ui->btFajlba->setEnabled(true);
    enableClearAndEvaluation();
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
    ui->miTorlesek->setEnabled(false);
    ui->miOutputInputba->setEnabled(false);
    setEvaluationMenu(false);
}

void TFoForm::miOutputInputbaClick() {
    LineList& input = ui->mmInput->lines();
    const LineList& output = ui->mmOutput->lines();
    input.clear();
    {
        TMemo::AppendBatch batch(*ui->mmInput, roomForLinesOf(*ui->mmOutput));
        const int count = output.count();
        std::string line;
        for (int i = 0; i < count; ++i) {
            output.lineInto(i, line);
            input.append(line);
        }
    }
    edKulcsChange();
}

void TFoForm::miKilepesClick() {
    close();
}

void TFoForm::miBetugyakorisagClick() {
    m_kiertekeles->showCounts(TKiertekelesForm::Page::Gyakorisag, *ui->mmInput, *ui->mmOutput);
    ui->miBetugyakorisag->setEnabled(false);
}

void TFoForm::miEgyebekClick() {
    m_kiertekeles->showCounts(TKiertekelesForm::Page::Egyebek, *ui->mmInput, *ui->mmOutput);
    ui->miBetugyakorisag->setEnabled(false);
}

// The window is shown before the file is read, so on a failure the message appears in front of
// it and it keeps the text it held. Any error ends in the same message, never in the error report.
void TFoForm::miTajekoztatoClick() {
    try {
        m_tajekoztato->showFile("Zorvalin.inf");
        ui->miTajekoztato->setEnabled(false);
    } catch (...) {
        ShowMessage(cp1250("A tájékoztató fájlmegnyitás sikertelen."));
    }
}

void TFoForm::miKulcsfejtesClick() {
    m_kulcsfejtes->showAnalysis(CipherSettings::fromSwitches());
}

void TFoForm::miLepesenkentClick() {
    m_lepesenkent->showSteps(ui->mmInput->lines().text(), ui->edKulcs->bytes(), CipherSettings::fromSwitches());
}

void TFoForm::miNevjegyClick() {
    // Short enough for the box to show it on one line.
    ShowMessage(cp1250("titkositas 1.0 - Készítette: a Titkosítás csapata."));
}
