#include "ui/toolkit/HardLineBreaks.h"

qsizetype nextHardBreak(QStringView text, qsizetype from) {
    for (qsizetype i = from, n = text.size(); i < n; ++i) {
        if (isHardBreak(text[i]))
            return i;
    }
    return -1;
}

QString groupHardLines(QStringView text, qsizetype blockCharacters) {
    QString grouped(text.size(), Qt::Uninitialized);
    QChar* out = grouped.data();
    qsizetype blockStart = 0;
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            *out++ = c;
            continue;
        }
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        const qsizetype written = out - grouped.data();
        const bool blockFull = written - blockStart >= blockCharacters;
        *out++ = blockFull ? QChar(QChar::ParagraphSeparator) : QChar(QChar::LineSeparator);
        if (blockFull)
            blockStart = written + 1;
    }
    grouped.truncate(out - grouped.data());
    return grouped;
}
