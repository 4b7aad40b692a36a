#pragma once
// The main window: key field, input and output text areas, the two alphabet switches, load and
// save, the main menu, and the rules that enable the commands as the texts change.
// The evaluation window (KiertekelesUnit) and the information window (TajekoztatoUnit) reach it
// through FoForm: they read its texts and set the enabled state of its menu items.

#include <QMainWindow>
#include <memory>

class QAction;
class QLineEdit;
class QCheckBox;
class QPushButton;
class TMemo;

namespace Ui {
class TFoForm;
}

class TFoForm final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFoForm)
public:
    explicit TFoForm(QWidget* parent = nullptr);
    ~TFoForm() override;

    // The controls, by name. A submenu's item is its menu action.
    QPushButton* btFajlbol() const;
    QPushButton* btFajlba() const;
    QCheckBox* cbMagyarABC() const;
    QCheckBox* cbNullatol() const;
    QLineEdit* edKulcs() const;
    TMemo* mmInput() const;
    TMemo* mmOutput() const;
    QAction* miFomenu() const;
    QAction* miKodolas() const;
    QAction* miDekodolas() const;
    QAction* miTorlesek() const;
    QAction* miOutputInputba() const;
    QAction* miKilepes() const;
    QAction* miKiertekeles() const;
    QAction* miBetugyakorisag() const;
    QAction* miEgyebek() const;
    QAction* miSegitseg() const;
    QAction* miTajekoztato() const;
    QAction* miNevjegy() const;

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
    // Defined beside the evaluation window (FoFormKiertekeles.cpp).
    void miBetugyakorisagClick();
    void miEgyebekClick();
    // Defined beside the information window (FoFormTajekoztato.cpp).
    void miTajekoztatoClick();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Kodolas(int Irany);

    std::unique_ptr<Ui::TFoForm> ui;
};

extern TFoForm* FoForm;
