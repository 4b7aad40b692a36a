#pragma once
// Numbers as the program's Hungarian texts show them: a decimal comma, and a space between
// thousands.

#include <QLocale>
#include <QString>

inline const QLocale& hungarianLocale() {
    static const QLocale locale(QLocale::Hungarian, QLocale::Hungary);
    return locale;
}

inline QString decimalText(double value, int places) {
    return hungarianLocale().toString(value, 'f', places);
}

inline QString countText(qulonglong value) {
    return hungarianLocale().toString(value);
}
