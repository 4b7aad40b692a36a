#include "ui/toolkit/HardLineBreaks.h"

#include <cstdint>
#include <cstring>

qsizetype nextHardBreak(QStringView text, qsizetype from) {
    const qsizetype size = text.size();
    qsizetype i = from;
    // Four units at a time: both separators are 0x2028 once their lowest bit is cleared, and a lane
    // that is then 0x2028 is zero after the exclusive or.
    for (; i + 4 <= size; i += 4) {
        std::uint64_t units = 0;
        std::memcpy(&units, text.data() + i, sizeof units);
        const std::uint64_t x = (units & 0xFFFEFFFEFFFEFFFEull) ^ 0x2028202820282028ull;
        if (((x - 0x0001000100010001ull) & ~x & 0x8000800080008000ull) == 0)
            continue;
        for (qsizetype k = i; k < i + 4; ++k) {
            if (isHardBreak(text[k]))
                return k;
        }
    }
    for (; i < size; ++i) {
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
