#pragma once
// Keyboard typing that the window tests and the toolkit tests share.

#include <QString>
#include <QTest>
#include <QWidget>

// Types text key by key; a character beyond ASCII comes as the text of an otherwise unknown key,
// as a keyboard layout delivers it.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
