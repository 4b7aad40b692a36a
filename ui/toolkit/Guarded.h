#pragma once
// Runs a command so that an error escaping it ends the command where it failed and is shown by
// the top-level error report, as the program's commands expect. Qt enters our code only through
// slots connected with these wrappers (or through event handlers that use runGuarded).

#include <exception>
#include <utility>

#include "ui/toolkit/MessageBoxes.h"

template <class F> void runGuarded(F&& command) {
    try {
        std::forward<F>(command)();
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

// A slot wrapper for connect(): guarded(this, &TFoForm::miKodolasClick).
template <class Obj> auto guarded(Obj* object, void (Obj::*handler)()) {
    return [object, handler] { runGuarded([&] { (object->*handler)(); }); };
}
