#pragma once
// The main window: key field, input and output text areas, the two alphabet switches, load and
// save, the main menu, and the rules that enable the commands as the texts change.
// It owns every effect across windows: attachWindows connects it once to the information window
// (TajekoztatoUnit), the evaluation window (KiertekelesUnit) and the key-recovery window
// (KulcsfejtesUnit), and attachStepWindow to the step-by-step window (LepesenkentUnit), which know
// no other window; it hands them what they show and sets its own menu
// items and key when they report back.

#include <QMainWindow>
#include <QPointer>
#include <memory>

class TKiertekelesForm;
class TKulcsfejtesForm;
class TLepesenkentForm;
class TTajekoztatoForm;

namespace Ui {
class TFoForm;
}

class TFoForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFoForm)
public:
    explicit TFoForm(QWidget* parent = nullptr);
    ~TFoForm() override;

    // Connects the main window to the other windows; called once, after they are created.
    void attachWindows(TTajekoztatoForm& tajekoztato, TKiertekelesForm& kiertekeles, TKulcsfejtesForm& kulcsfejtes);
    void attachStepWindow(TLepesenkentForm& lepesenkent);

public slots:
    void FoFormActivate();
    void edKulcsChange();
    void edKulcsEnter();
    void mmInputChange();
    void mmOutputChange();
    void cbMagyarABCChange();
    void cbNullatolChange();
    void btFajlbolClick();
    void btFajlbaClick();
    void miKodolasClick();
    void miDekodolasClick();
    void miTorlesekClick();
    void miOutputInputbaClick();
    void miKilepesClick();
    void miNevjegyClick();
    void miBetugyakorisagClick();
    void miEgyebekClick();
    void miTajekoztatoClick();
    void miKulcsfejtesClick();
    void miLepesenkentClick();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Kodolas(int Irany);

    // The enable rules, each in one place.
    // K: the input has lines and the key is not empty.
    bool canEncode() const;
    // "Kód&olás", "&Dekódolás" and "&Lépésenként..." always share their state.
    void setEncodingCommands(bool enabled);
    // "&Kiértékelés", "Betű&gyakoriság" and "&Egyebek...", in this order.
    void setEvaluationMenu(bool enabled);
    // After a new input or output text (encode, decode, load): clearing and evaluation are enabled,
    // whatever the texts hold.
    void enableClearAndEvaluation();
    // "Kulcs&fejtés..." is enabled exactly while the input has lines.
    void keyRecoveryRule();

    QAction* miKiertekeles() const;

    std::unique_ptr<Ui::TFoForm> ui;
    QPointer<TTajekoztatoForm> m_tajekoztato;
    QPointer<TKiertekelesForm> m_kiertekeles;
    QPointer<TKulcsfejtesForm> m_kulcsfejtes;
    QPointer<TLepesenkentForm> m_lepesenkent;
};

extern TFoForm* FoForm;
