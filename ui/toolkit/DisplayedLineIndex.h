#pragma once
// Where a text area's hard lines wrap, worked out from a copy of its text apart from the area, on any
// thread: each hard line wrapped by WordWrap where it can follow the toolkit's layout, else by the
// toolkit's own layout (ToolkitWrap), so that the pieces are those the area shows.

#include "ui/toolkit/WrapSettings.h"

#include <QString>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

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
