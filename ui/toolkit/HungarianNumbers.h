#pragma once
// Numbers as the program's Hungarian texts show them (explain/Numbers.h), as Qt text; and the
// Hungarian locale for the controls that read and write numbers themselves.

#include "explain/Numbers.h"
#include "ui/toolkit/Utf8Text.h"

#include <QLocale>
#include <QString>

inline const QLocale& hungarianLocale() {
    static const QLocale locale(QLocale::Hungarian, QLocale::Hungary);
    return locale;
}

inline QString decimalText(double value, int places) {
    return utf8ToQString(hungarianDecimal(value, places));
}

inline QString numberText(long long value) {
    return utf8ToQString(hungarianNumber(value));
}

inline QString countText(qulonglong value) {
    return utf8ToQString(hungarianCount(value));
}
