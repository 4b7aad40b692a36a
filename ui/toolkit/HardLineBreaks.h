#pragma once
// How a text area's document holds the breaks between hard lines. A document spends far more on a
// block than on a character (setting 160 000 one-line blocks takes 40 times as long as 5 000 blocks of
// the same text), so a large text keeps its short hard lines together: a block holds hard lines up to
// about a screenful of characters, apart by a line separator (U+2028), which lays out as a forced
// break. Between blocks stands the usual paragraph separator (U+2029). Both are hard line breaks.

#include <QString>
#include <QStringView>

inline bool isHardBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Where the next hard break stands from `from` on, or -1.
qsizetype nextHardBreak(QStringView text, qsizetype from);

// Texts from this many characters on are worth grouping.
inline constexpr qsizetype kGroupHardLinesFrom = 64 * 1024;

// The text for setPlainText or an insert, each of its breaks (CR LF, a lone CR or LF, as the document
// reads them) made a line separator until the text since the last paragraph separator holds
// `blockCharacters`, then a paragraph separator. Works in the text's own buffer when it is not
// shared: a large text is not copied.
QString groupHardLines(QString text, qsizetype blockCharacters = 1024);
