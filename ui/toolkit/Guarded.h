#pragma once
// Runs a command so that an error escaping it ends the command where it failed and is shown by
// the top-level error report, as the program's commands expect. Qt enters our code only through
// slots connected with these wrappers (or through event handlers that use runGuarded).

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

#include "ui/toolkit/MessageBoxes.h"

// An error whose message is Unicode text rather than Windows-1250 bytes: one that names a file of
// the file system. what() gives the message as UTF-8.
class TextError : public std::runtime_error {
public:
    explicit TextError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

template <class F> void runGuarded(F&& command) {
    try {
        std::forward<F>(command)();
    } catch (const TextError& e) {
        ReportErrorText(e.message());
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

// A slot wrapper for connect(): guarded(this, &TFoForm::miKodolasClick).
template <class Obj> auto guarded(Obj* object, void (Obj::*handler)()) {
    return [object, handler] { runGuarded([&] { (object->*handler)(); }); };
}
