#include "ui/toolkit/Edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

#include "ui/toolkit/Cp1250Text.h"

namespace {

// The field takes typed, pasted and dropped text as a text area does (insertableText).
class Cp1250Validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        QString kept = insertableText(input);
        if (kept != input) {
            input = std::move(kept);
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }
};

bool isMenuFocusMove(const QFocusEvent* event) {
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Cp1250Validator(this));
}

std::string TEdit::bytes() const {
    return qStringToCp1250(text());
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (isMenuFocusMove(event)) {
        return;
    }
    m_selectOnRelease = event->reason() == Qt::MouseFocusReason;
    selectAll();
    emit OnEnter();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isMenuFocusMove(event)) {
        return;
    }
    m_selectOnRelease = false;
    emit OnEditingDone();
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        emit OnEditingDone();
    }
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease && event->button() == Qt::LeftButton) {
        m_selectOnRelease = false;
        selectAll();
    }
}
