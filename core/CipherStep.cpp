#include "core/CipherStep.h"

#include <algorithm>

namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

bool CipherStep::caseChanged() const {
    if (!inRing) {
        return false;
    }
    const int32_t half = ringSize / 2;
    return (textPosition <= half) != (resultPosition <= half);
}

CipherStep describeStep(const CipherSettings& settings, char c, char k, int Irany) {
    CipherStep step;
    step.text = c;
    step.key = k;
    step.Irany = Irany;
    step.result = ringStep(settings, c, k, Irany);
    const Ring& ring = *settings.ring;
    step.ringSize = ring.size();
    step.inRing = ring.contains(c);
    if (!step.inRing) {
        return step;
    }
    step.textPosition = ring.position(c);
    step.keyPosition = ring.position(k);
    step.shift = step.keyPosition - (settings.fromZero ? 1 : 0);
    step.sum = step.textPosition + Irany * step.shift;
    step.resultPosition = ring.position(step.result);
    return step;
}

StepText::StepText(std::string text) : m_text(std::move(text)) {
    std::size_t start = 0;
    std::size_t i = 0;
    const std::size_t size = m_text.size();
    while (i < size) {
        const char* found = std::find_if(m_text.data() + i, m_text.data() + size, isBreak);
        const auto at = static_cast<std::size_t>(found - m_text.data());
        m_lineStart.push_back(start);
        m_lineFirst.push_back(m_characters);
        m_characters += at - start;
        if (at == size) {
            return;
        }
        i = at + ((m_text[at] == '\r' && at + 1 < size && m_text[at + 1] == '\n') ? 2 : 1);
        start = i;
    }
    // After a final break (or for an empty text) an empty line, so every index has a line.
    m_lineStart.push_back(start);
    m_lineFirst.push_back(m_characters);
}

std::size_t StepText::lineOf(std::size_t index) const {
    // The last line starting at or before `index`: empty lines before it start at the same number.
    const auto next = std::upper_bound(m_lineFirst.begin(), m_lineFirst.end(), index);
    return static_cast<std::size_t>(next - m_lineFirst.begin()) - 1;
}

std::size_t StepText::offsetOf(std::size_t index) const {
    const std::size_t line = lineOf(index);
    return m_lineStart[line] + (index - m_lineFirst[line]);
}

std::vector<StepText::Cell> StepText::around(std::size_t index, std::size_t before, std::size_t after) const {
    std::vector<Cell> cells;
    if (index >= m_characters) {
        return cells;
    }
    const std::size_t at = offsetOf(index);
    // Backward from the character, then forward; a CR LF pair is one break.
    std::size_t offset = at;
    std::size_t number = index;
    while (cells.size() < before && offset > 0) {
        const char c = m_text[offset - 1];
        if (isBreak(c)) {
            offset -= (c == '\n' && offset >= 2 && m_text[offset - 2] == '\r') ? 2 : 1;
            cells.push_back({true, number, 0});
        } else {
            --offset;
            --number;
            cells.push_back({false, number, c});
        }
    }
    std::reverse(cells.begin(), cells.end());
    cells.push_back({false, index, m_text[at]});
    offset = at + 1;
    number = index + 1;
    for (std::size_t added = 0; added < after && offset < m_text.size(); ++added) {
        const char c = m_text[offset];
        if (isBreak(c)) {
            offset += (c == '\r' && offset + 1 < m_text.size() && m_text[offset + 1] == '\n') ? 2 : 1;
            cells.push_back({true, number, 0});
        } else {
            ++offset;
            cells.push_back({false, number++, c});
        }
    }
    return cells;
}
