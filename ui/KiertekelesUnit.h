#pragma once
// The evaluation window: the letter counts of the main window's input and output texts, as two
// bar charts (page "Gyakoriság") and as two tables that sort by a clicked count column (page
// "Egyebek"). The main window's evaluation menu fills it (TFoForm::miBetugyakorisagClick and
// miEgyebekClick, FoFormKiertekeles.cpp); it reaches the main window through FoForm to read the
// texts and to set the evaluation menu's items.
//
// Focus: the window keeps an active control, the control that last had the keyboard focus in it
// (the sheet tsGyakorisag at first). Whenever the window is activated - also when a command shows
// it, synchronously inside that step - the active control gets the focus; a sheet that gets it
// runs its enter handler, which refills its page. A sheet that has never been the page in front
// cannot take the focus, and a page change, by a tab click or by a command, gives no control the
// focus: the active control stays as it was.

#include "stats/BetuGyakorisag.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QPushButton;
class QTabWidget;
class TBarChart;
class TStringGrid;

namespace Ui {
class TKiertekelesForm;
}

class TKiertekelesForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKiertekelesForm)
public:
    explicit TKiertekelesForm(QWidget* parent = nullptr);
    ~TKiertekelesForm() override;

    // The controls, by name.
    TBarChart* bcInputGyakorisag() const;
    TBarChart* bcOutputGyakorisag() const;
    QPushButton* btBecsuk() const;
    QTabWidget* pcKiertekeles() const;
    TStringGrid* sgInputGyakorisag() const;
    TStringGrid* sgOutputGyakorisag() const;
    QWidget* tsGyakorisag() const;
    QWidget* tsEgyebek() const;

    // Direction of each table's next sort: true for descending.
    bool InputCsokkeno = false;
    bool OutputCsokkeno = false;

    void Nullaz(TBetuGyakorisag& table);
    void Szamlal(const LineList& lines, TBetuGyakorisag& table);

    // Makes the window visible; a hidden window is shown and activated at once (its active control
    // takes the focus inside this call). An already visible window is left as it is.
    void makeVisible();
    // The control that takes the focus when the window is activated.
    QWidget* activeControl() const;

public slots:
    void btBecsukClick();
    void sgInputGyakorisagHeaderClick(bool IsColumn, int index);
    void sgOutputGyakorisagHeaderClick(bool IsColumn, int index);
    void tsEgyebekEnter();
    void tsGyakorisagEnter();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void headerClick(TStringGrid& grid, int index);
    void focusActiveControl();
    void markPageInFront();

    std::unique_ptr<Ui::TKiertekelesForm> ui;
    QPointer<QWidget> m_activeControl;
    bool m_gyakorisagInFront = false;
    bool m_egyebekInFront = false;
    // The current activation has handed the focus to the active control already.
    bool m_activationHandled = false;
    QMetaObject::Connection m_focusTracking;
};

extern TKiertekelesForm* KiertekelesForm;
