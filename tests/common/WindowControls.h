#pragma once
// The windows' controls found by their names, as a script drives a program: findChild by objectName
// in the window built at start. A control that is not there throws, which fails the test (or the
// benchmark) that asks for it.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/LepesenkentUnit.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/BarChart.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/MeasureChart.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MiniBars.h"
#include "ui/toolkit/StringGrid.h"

template <class T> T* control(const QObject* window, const char* name) {
    T* found = window != nullptr ? window->findChild<T*>(QLatin1String(name)) : nullptr;
    if (found == nullptr)
        throw std::logic_error(std::string("no control named ") + name);
    return found;
}

// The main window's controls; a submenu's item is its menu action.
namespace foform {
inline QPushButton* btFajlbol() {
    return control<QPushButton>(FoForm, "btFajlbol");
}
inline QPushButton* btFajlba() {
    return control<QPushButton>(FoForm, "btFajlba");
}
inline QCheckBox* cbMagyarABC() {
    return control<QCheckBox>(FoForm, "cbMagyarABC");
}
inline QCheckBox* cbNullatol() {
    return control<QCheckBox>(FoForm, "cbNullatol");
}
inline TEdit* edKulcs() {
    return control<TEdit>(FoForm, "edKulcs");
}
inline TMemo* mmInput() {
    return control<TMemo>(FoForm, "mmInput");
}
inline TMemo* mmOutput() {
    return control<TMemo>(FoForm, "mmOutput");
}
inline QAction* miFomenu() {
    return control<QAction>(FoForm, "miFomenu");
}
inline QAction* miKodolas() {
    return control<QAction>(FoForm, "miKodolas");
}
inline QAction* miDekodolas() {
    return control<QAction>(FoForm, "miDekodolas");
}
inline QAction* miTorlesek() {
    return control<QAction>(FoForm, "miTorlesek");
}
inline QAction* miOutputInputba() {
    return control<QAction>(FoForm, "miOutputInputba");
}
inline QAction* miKilepes() {
    return control<QAction>(FoForm, "miKilepes");
}
inline QAction* miKiertekeles() {
    return control<QAction>(FoForm, "miKiertekeles");
}
inline QAction* miBetugyakorisag() {
    return control<QAction>(FoForm, "miBetugyakorisag");
}
inline QAction* miEgyebek() {
    return control<QAction>(FoForm, "miEgyebek");
}
inline QAction* miKulcsfejtes() {
    return control<QAction>(FoForm, "miKulcsfejtes");
}
inline QAction* miLepesenkent() {
    return control<QAction>(FoForm, "miLepesenkent");
}
inline QAction* miSegitseg() {
    return control<QAction>(FoForm, "miSegitseg");
}
inline QAction* miTajekoztato() {
    return control<QAction>(FoForm, "miTajekoztato");
}
inline QAction* miNevjegy() {
    return control<QAction>(FoForm, "miNevjegy");
}
} // namespace foform

// The evaluation window's controls.
namespace kiertekeles {
inline TBarChart* bcInputGyakorisag() {
    return control<TBarChart>(KiertekelesForm, "bcInputGyakorisag");
}
inline TBarChart* bcOutputGyakorisag() {
    return control<TBarChart>(KiertekelesForm, "bcOutputGyakorisag");
}
inline QPushButton* btBecsuk() {
    return control<QPushButton>(KiertekelesForm, "btBecsuk");
}
inline QTabWidget* pcKiertekeles() {
    return control<QTabWidget>(KiertekelesForm, "pcKiertekeles");
}
inline TStringGrid* sgInputGyakorisag() {
    return control<TStringGrid>(KiertekelesForm, "sgInputGyakorisag");
}
inline TStringGrid* sgOutputGyakorisag() {
    return control<TStringGrid>(KiertekelesForm, "sgOutputGyakorisag");
}
inline QWidget* tsGyakorisag() {
    return control<QWidget>(KiertekelesForm, "tsGyakorisag");
}
inline QWidget* tsEgyebek() {
    return control<QWidget>(KiertekelesForm, "tsEgyebek");
}
} // namespace kiertekeles

// The information window's controls.
namespace tajekoztato {
inline QPushButton* btElovastam() {
    return control<QPushButton>(TajekoztatoForm, "btElovastam");
}
inline QMenuBar* MainMenu1() {
    return control<QMenuBar>(TajekoztatoForm, "MainMenu1");
}
inline QAction* miNyomtatas() {
    return control<QAction>(TajekoztatoForm, "miNyomtatas");
}
inline TMemo* mmTajekoztato() {
    return control<TMemo>(TajekoztatoForm, "mmTajekoztato");
}
} // namespace tajekoztato

// The key-recovery window's controls; the rows of the columns page by their number, from 1.
namespace kulcsfejtes {
inline QLabel* lbAllapot() {
    return control<QLabel>(KulcsfejtesForm, "lbAllapot");
}
inline QLabel* lbFigyelmeztetes() {
    return control<QLabel>(KulcsfejtesForm, "lbFigyelmeztetes");
}
inline QLabel* lbPontszam() {
    return control<QLabel>(KulcsfejtesForm, "lbPontszam");
}
inline QLabel* lbJavaslat() {
    return control<QLabel>(KulcsfejtesForm, "lbJavaslat");
}
inline QTabWidget* pcKulcsfejtes() {
    return control<QTabWidget>(KulcsfejtesForm, "pcKulcsfejtes");
}
inline QSpinBox* seKulcshossz() {
    return control<QSpinBox>(KulcsfejtesForm, "seKulcshossz");
}
inline MeasureChart* bcEgyezes() {
    return control<MeasureChart>(KulcsfejtesForm, "bcEgyezes");
}
inline MeasureChart* bcOsztok() {
    return control<MeasureChart>(KulcsfejtesForm, "bcOsztok");
}
inline QTableWidget* sgKasiski() {
    return control<QTableWidget>(KulcsfejtesForm, "sgKasiski");
}
inline QLineEdit* edKulcs() {
    return control<QLineEdit>(KulcsfejtesForm, "edKulcs");
}
inline QTableWidget* sgJeloltek() {
    return control<QTableWidget>(KulcsfejtesForm, "sgJeloltek");
}
inline QPlainTextEdit* mmElonezet() {
    return control<QPlainTextEdit>(KulcsfejtesForm, "mmElonezet");
}
inline QWidget* pnLecke() {
    return control<QWidget>(KulcsfejtesForm, "pnLecke");
}
inline QLabel* lbLecke() {
    return control<QLabel>(KulcsfejtesForm, "lbLecke");
}
inline QTableWidget* sgLepesek() {
    return control<QTableWidget>(KulcsfejtesForm, "sgLepesek");
}
inline QPushButton* btKulcsAtvetele() {
    return control<QPushButton>(KulcsfejtesForm, "btKulcsAtvetele");
}
inline QPushButton* btFrissites() {
    return control<QPushButton>(KulcsfejtesForm, "btFrissites");
}
inline QPushButton* btBezar() {
    return control<QPushButton>(KulcsfejtesForm, "btBezar");
}
inline QSpinBox* seEltolas(int row) {
    return control<QSpinBox>(KulcsfejtesForm, ("seEltolas" + std::to_string(row)).c_str());
}
inline QCheckBox* cbEset(int row) {
    return control<QCheckBox>(KulcsfejtesForm, ("cbEset" + std::to_string(row)).c_str());
}
inline QLabel* lbKulcsbetu(int row) {
    return control<QLabel>(KulcsfejtesForm, ("lbKulcsbetu" + std::to_string(row)).c_str());
}
inline QLabel* lbIndoklas(int row) {
    return control<QLabel>(KulcsfejtesForm, ("lbIndoklas" + std::to_string(row)).c_str());
}
inline MiniBars* bcKhiNegyzet(int row) {
    return control<MiniBars>(KulcsfejtesForm, ("bcKhiNegyzet" + std::to_string(row)).c_str());
}
} // namespace kulcsfejtes

// The step-by-step window's controls.
namespace lepesenkent {
inline QLabel* lbAllapot() {
    return control<QLabel>(LepesenkentForm, "lbAllapot");
}
inline QSpinBox* sePozicio() {
    return control<QSpinBox>(LepesenkentForm, "sePozicio");
}
inline QPushButton* btElore() {
    return control<QPushButton>(LepesenkentForm, "btElore");
}
inline QPushButton* btVissza() {
    return control<QPushButton>(LepesenkentForm, "btVissza");
}
inline QPushButton* btLejatszas() {
    return control<QPushButton>(LepesenkentForm, "btLejatszas");
}
inline QSpinBox* seSebesseg() {
    return control<QSpinBox>(LepesenkentForm, "seSebesseg");
}
inline QCheckBox* cbDekodolas() {
    return control<QCheckBox>(LepesenkentForm, "cbDekodolas");
}
inline QTableWidget* sgSav() {
    return control<QTableWidget>(LepesenkentForm, "sgSav");
}
inline QTabWidget* pcLepesenkent() {
    return control<QTabWidget>(LepesenkentForm, "pcLepesenkent");
}
inline QLabel* lbLepes() {
    return control<QLabel>(LepesenkentForm, "lbLepes");
}
inline QTableView* sgTabla() {
    return control<QTableView>(LepesenkentForm, "sgTabla");
}
inline QPushButton* btFrissites() {
    return control<QPushButton>(LepesenkentForm, "btFrissites");
}
inline QPushButton* btBezar() {
    return control<QPushButton>(LepesenkentForm, "btBezar");
}
} // namespace lepesenkent
