#pragma once
// The companion's view of a text arriving in pieces: the hard lines of the whole text, split by
// the same rules as splitHardLines (CR LF, a lone CR and a lone LF each end a line; one empty last
// line is dropped), whatever the piece boundaries, each line written out followed by one chosen
// line end. Lines may be run through a KeyedTransform on the way, the key running on across lines.

#include "core/Vigenere.h"

#include <cstdint>
#include <string>
#include <string_view>

class LineStream {
public:
    // `transform` may be null (the lines pass unchanged); `lineEnd` may be empty (lines joined).
    LineStream(KeyedTransform* transform, std::string_view lineEnd);

    // Appends to `out` what `piece` completes; a CR at the end of a piece is held until the next
    // piece shows whether an LF follows it.
    void feed(std::string_view piece, std::string& out);
    // Appends the line end of a last line that had none.
    void finish(std::string& out);
    // The same into a buffer with room for maxOutput(piece.size()) bytes, giving the bytes written:
    // a buffer reused across pieces is not filled afresh for each, as a string's growth is.
    std::size_t feed(std::string_view piece, char* out);
    std::size_t finish(char* out);
    std::size_t maxOutput(std::size_t pieceSize) const { return pieceSize * (1 + m_lineEnd.size()) + m_lineEnd.size(); }

    // Where the next byte lands: 1-based hard line and column.
    uint64_t lineNumber() const { return m_lines + 1; }
    uint64_t columnNumber() const { return m_column + 1; }

private:
    KeyedTransform* m_transform;
    std::string m_lineEnd;
    bool m_afterCr = false;  // the last byte seen was a CR that ended a line
    bool m_lineOpen = false; // the current line has bytes and no line end yet
    uint64_t m_lines = 0;
    uint64_t m_column = 0;
};
