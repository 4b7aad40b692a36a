#include "ui/toolkit/HardLineBreaks.h"

#include <cstring>

qsizetype nextHardBreak(QStringView text, qsizetype from) {
    for (qsizetype i = from, n = text.size(); i < n; ++i) {
        if (isHardBreak(text[i]))
            return i;
    }
    return -1;
}

QString groupHardLines(QString text, qsizetype blockCharacters) {
    // A CR LF pair becomes one separator, so the text is moved down over itself, never ahead of where
    // it is read; until the first pair nothing moves.
    char16_t* const units = reinterpret_cast<char16_t*>(text.data());
    const qsizetype size = text.size();
    qsizetype out = 0;
    qsizetype blockStart = 0;
    for (qsizetype i = 0; i < size;) {
        qsizetype end = i;
        while (end < size && units[end] != u'\r' && units[end] != u'\n')
            ++end;
        if (out != i)
            std::memmove(units + out, units + i, static_cast<std::size_t>(end - i) * sizeof(char16_t));
        out += end - i;
        if (end == size)
            break;
        i = end + (units[end] == u'\r' && end + 1 < size && units[end + 1] == u'\n' ? 2 : 1);
        const bool blockFull = out - blockStart >= blockCharacters;
        units[out++] = blockFull ? QChar::ParagraphSeparator : QChar::LineSeparator;
        if (blockFull)
            blockStart = out;
    }
    text.truncate(out);
    return text;
}
