#pragma once
// The evaluation window: the letter counts of the main window's input and output texts, as two
// bar charts (page "Gyakoriság") and as two tables that sort by a clicked count column (page
// "Egyebek"). It knows no other window: the main window hands it the two texts through showCounts
// (its evaluation menu's commands) and reacts to its signals: a sheet that takes the focus asks for
// its page to be filled again, and "Becsuk" reports that the window was closed by it.
//
// Focus: the window keeps an active control, the control that last had the keyboard focus in it
// (the sheet tsGyakorisag at first). Whenever the window is activated - also when showCounts shows
// it, synchronously inside that step - the active control gets the focus; a sheet that gets it
// asks for its page (gyakorisagEntered, egyebekEntered). A sheet that has never been the page in
// front cannot take the focus, and a page change, by a tab click or by a command, gives no control
// the focus: the active control stays as it was. The bar charts never take the focus.

#include <QPointer>
#include <QWidget>
#include <memory>

class TMemo;
class TStringGrid;

namespace Ui {
class TKiertekelesForm;
}

class TKiertekelesForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKiertekelesForm)
public:
    enum class Page { Gyakorisag, Egyebek };

    explicit TKiertekelesForm(QWidget* parent = nullptr);
    ~TKiertekelesForm() override;

    // Direction of each table's next sort: true for descending.
    bool InputCsokkeno = false;
    bool OutputCsokkeno = false;

    // A fill command: makes the window visible (a hidden window is shown and activated at once, so
    // its active control takes the focus inside this call; a visible one is left where it is),
    // brings `page` to the front, and fills it from the two texts, counted now. A text without lines
    // hides its chart or table. Filling the tables also makes each table's next sort descending.
    void showCounts(Page page, const TMemo& input, const TMemo& output);

    // The control that takes the focus when the window is activated.
    QWidget* activeControl() const { return m_activeControl; }

signals:
    // The sheet took the focus: its page is to be filled again from the current texts.
    void gyakorisagEntered();
    void egyebekEntered();
    // "Becsuk" hid the window.
    void closedByButton();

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
    void makeVisible();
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
