#pragma once
// A single-line text field holding Windows-1250 text (a typed or pasted character that it cannot
// hold becomes "?", a NUL is dropped), with the two events the main window's key field is bound to:
// OnEnter when it receives the focus (also when its window becomes active again with the focus in
// it), and OnEditingDone when it loses the focus and when Enter is released in it. The focus moves
// that Qt makes while a menu is open are not reported: the menu bar takes no focus.
// Its whole text is selected when it receives the focus; focused by a click, when that click's
// button is released (the press itself places the caret).

#include <QLineEdit>
#include <string>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The text as Windows-1250 bytes.
    std::string bytes() const;

signals:
    void OnEnter();
    void OnEditingDone();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selectOnRelease = false;
};
