#include "ui/toolkit/WindowFocus.h"

#include <QApplication>
#include <QWidget>

void ReturnToWindow(QWidget* window) {
    const QWidget* active = QApplication::activeWindow();
    if (window == nullptr || !window->isVisible() || (active != nullptr && active->isVisible())) {
        return;
    }
    ActivateNow(window);
}

void ActivateNow(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
}
