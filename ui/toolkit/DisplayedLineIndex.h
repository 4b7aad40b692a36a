#pragma once
// Where a text area's hard lines wrap, worked out from a copy of its text with the toolkit's own line
// breaking but apart from the area: the same QTextLayout over each hard line with the area's font,
// text options and line width gives the same pieces the area shows, on any thread, without keeping
// the layout of every block alive.

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QTextOption>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

// What decides the wrap points of a plain text area's lines.
struct WrapSettings {
    QFont font;
    QTextOption option;
    qreal lineWidth = 0; // the width a displayed line may take

    static WrapSettings of(const QPlainTextEdit& area);
    bool operator==(const WrapSettings& other) const;
};

// The displayed lines of a text as the document holds it (hard lines joined by U+2029 or U+2028): each piece
// is a run of the text, the pieces of a hard line concatenate exactly to it, and one empty last
// displayed line is not listed.
struct DisplayedLineIndex {
    struct Piece {
        qsizetype start;
        qsizetype length;
    };
    QString text;
    std::vector<Piece> pieces;
    // The text as Windows-1250 bytes, one for each unit of `text` (the breaks unset), so that a piece
    // is read without converting it; empty when the text holds a surrogate.
    std::string bytes;

    std::string line(const Piece& piece) const;
};

// Lays out the text's hard lines, split into `parts` runs worked on side by side. Returns nothing when
// `cancelled` is set meanwhile.
std::shared_ptr<const DisplayedLineIndex> indexDisplayedLines(QString rawText, const WrapSettings& settings,
                                                              const std::atomic<bool>& cancelled, int parts = 1);
