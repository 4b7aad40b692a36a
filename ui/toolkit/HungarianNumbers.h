#pragma once
// Numbers as the program's Hungarian texts show them: a decimal comma, a space between thousands,
// and a minus sign (−), not the hyphen the locale gives.

#include <QLocale>
#include <QString>

inline const QLocale& hungarianLocale() {
    static const QLocale locale(QLocale::Hungarian, QLocale::Hungary);
    return locale;
}

inline QString withMinusSign(QString text) {
    if (text.startsWith(u'-'))
        text[0] = QChar(0x2212);
    return text;
}

inline QString decimalText(double value, int places) {
    return withMinusSign(hungarianLocale().toString(value, 'f', places));
}

inline QString numberText(long long value) {
    return withMinusSign(hungarianLocale().toString(value));
}

inline QString countText(qulonglong value) {
    return hungarianLocale().toString(value);
}
