#pragma once
// The line list of a text: what the cipher, the counting and the commands see of a text area.
//
// A line is a string of Windows-1250 bytes without line-break bytes. A window's text area lists its
// displayed lines (a wrapped hard line is several lines); the in-memory list (MemoryLines) lists
// hard lines. The text itself holds CR LF after every hard line but possibly the last.
//
// Change-event contract: append() raises the list's change event exactly once, after the line is
// in place (a count taken in the handler includes it); clear() and setText() raise none.

#include <string>
#include <string_view>

class LineList {
public:
    virtual ~LineList() = default;

    // Number of lines; one empty last line is not counted.
    virtual int count() const = 0;
    // Line i, 0 <= i < count().
    virtual std::string line(int index) const = 0;
    // Line i into `line`, whose room is used again: for reading every line one after the other.
    virtual void lineInto(int index, std::string& line) const { line = this->line(index); }
    // Adds `line` (no CR or LF in it) as the new last line; the text then ends with CR LF.
    virtual void append(std::string_view line) = 0;
    // Empties the text; no change event.
    virtual void clear() = 0;

    // The whole text with CR LF hard breaks, as a save writes it.
    virtual std::string text() const = 0;
    // Replaces the whole text (as a load does); no change event.
    virtual void setText(std::string_view text) = 0;

    // Whether count() > 0; implementations answer it without counting.
    virtual bool hasLines() const { return count() > 0; }
};
