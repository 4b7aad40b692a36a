#include "core/MemoryLines.h"

#include "core/ListError.h"
#include "core/TextFile.h"

#include <string>

MemoryLines::MemoryLines(std::string_view text) {
    setText(text);
}

int MemoryLines::count() const {
    return static_cast<int>(m_lines.size());
}

std::string MemoryLines::line(int index) const {
    if (index < 0 || index >= count()) {
        ThrowListIndexError(index);
    }
    const Span& s = m_lines[static_cast<std::size_t>(index)];
    return m_text.substr(s.offset, s.length);
}

void MemoryLines::append(std::string_view line) {
    const bool endsWithBreak = m_text.size() >= 2 && m_text.compare(m_text.size() - 2, 2, "\r\n") == 0;
    if (!m_text.empty() && !endsWithBreak) {
        m_text += "\r\n";
    }
    m_text += line;
    m_text += "\r\n";
    // Only the old last line and what follows it can have changed; index them again.
    std::size_t from = 0;
    if (!m_lines.empty()) {
        from = m_lines.back().offset;
        m_lines.pop_back();
    }
    indexFrom(from);
    if (onChange) {
        onChange();
    }
}

void MemoryLines::clear() {
    m_text.clear();
    m_lines.clear();
}

std::string MemoryLines::text() const {
    return m_text;
}

void MemoryLines::setText(std::string_view text) {
    m_text.assign(text);
    m_lines.clear();
    indexFrom(0);
}

bool MemoryLines::hasLines() const {
    // Any non-empty text has at least one line: only one empty last line is dropped.
    return !m_text.empty();
}

void MemoryLines::indexFrom(std::size_t offset) {
    const std::string_view rest = std::string_view(m_text).substr(offset);
    for (const std::string_view piece : splitHardLines(rest)) {
        m_lines.push_back({static_cast<std::size_t>(piece.data() - m_text.data()), piece.size()});
    }
}
