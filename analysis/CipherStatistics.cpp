#include "analysis/CipherStatistics.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kColumnSize = ColumnCounts::Kinds * ColumnCounts::MaxLetters;

} // namespace

uint64_t ColumnCounts::folded(int folded) const {
    uint64_t sum = 0;
    for (const auto& kind : m_counts) {
        sum += kind[static_cast<std::size_t>(folded)];
    }
    return sum;
}

uint64_t ColumnCounts::total() const {
    uint64_t sum = 0;
    for (const auto& kind : m_counts) {
        sum = std::accumulate(kind.begin(), kind.end(), sum);
    }
    return sum;
}

CipherStatistics::CipherStatistics(const CipherSettings& settings, int maxLength)
    : m_settings(settings), m_ring(settings), m_maxLength(maxLength) {
    if (maxLength < 1 || maxLength > MaxLength) {
        throw std::invalid_argument("The longest key length analysed must be 1.." + std::to_string(MaxLength) +
                                    ", not " + std::to_string(maxLength) + ".");
    }
    for (int length = maxLength / 2 + 1; length <= maxLength; ++length) {
        m_stored.push_back(length);
        m_begin.push_back(m_counts.size());
        m_column.push_back(0);
        m_counts.resize(m_counts.size() + static_cast<std::size_t>(length) * kColumnSize);
    }
    m_folded.assign(static_cast<std::size_t>(maxLength), -1);
    m_pairs.assign(static_cast<std::size_t>(maxLength) + 1, 0);
    m_coincidences.assign(static_cast<std::size_t>(maxLength) + 1, 0);
    m_sample.reserve(SampleLetters);
}

void CipherStatistics::addText(std::string_view bytes) {
    // A long line goes in parts, so the buffers of a piece stay small whatever the line.
    while (bytes.size() > PieceSize) {
        addPiece(bytes.substr(0, PieceSize));
        bytes.remove_prefix(PieceSize);
    }
    addPiece(bytes);
}

void CipherStatistics::addPiece(std::string_view bytes) {
    const auto history = static_cast<std::size_t>(m_maxLength);
    m_folded.resize(history);
    m_pieceLetters.clear();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int index = m_ring.indexOf(bytes[i]);
        if (index < 0) {
            m_folded.push_back(-1);
            m_letterBefore = false;
            m_afterStop = m_afterStop || std::string_view(".!?:").find(bytes[i]) != std::string_view::npos;
            continue;
        }
        const int folded = m_ring.foldedOf(index);
        const bool small = m_ring.smallOf(index) != 0;
        const bool lineInitial = !m_lineHasLetter;
        const int kind = (lineInitial ? ColumnCounts::LineInitialCapital : ColumnCounts::Capital) + (small ? 1 : 0);
        m_folded.push_back(static_cast<int8_t>(folded));
        m_pieceLetters.emplace_back(static_cast<uint32_t>(i),
                                    static_cast<uint16_t>(kind * ColumnCounts::MaxLetters + folded));
        if (m_sample.size() < SampleLetters) {
            m_sample.push_back(
                {m_position + i, static_cast<uint8_t>(folded), small, !m_letterBefore, lineInitial, m_afterStop});
        }
        m_afterStop = false;
        m_letterBefore = true;
        m_lineHasLetter = true;
    }
    countColumns(bytes.size());
    countCoincidences(bytes.size());
    m_letters += m_pieceLetters.size();
    m_position += bytes.size();
    // The last maxLength positions stay as the history of the next piece.
    m_folded.erase(m_folded.begin(), m_folded.end() - static_cast<std::ptrdiff_t>(history));
}

void CipherStatistics::countColumns(std::size_t pieceSize) {
    // Length by length, so that one length's counts stay in the cache; the column moves on by the
    // positions between one letter and the next.
    for (std::size_t i = 0; i < m_stored.size(); ++i) {
        const auto length = static_cast<uint32_t>(m_stored[i]);
        uint64_t* counts = m_counts.data() + m_begin[i];
        auto column = static_cast<uint32_t>(m_column[i]);
        uint32_t at = 0;
        for (const auto& [place, offset] : m_pieceLetters) {
            column += place - at;
            at = place;
            while (column >= length) {
                column -= length;
            }
            ++counts[column * kColumnSize + offset];
        }
        m_column[i] = static_cast<int>((m_column[i] + pieceSize) % length);
    }
}

void CipherStatistics::countCoincidences(std::size_t pieceSize) {
    // Shift by shift over the piece, in plain loops the compiler can run many bytes at a time.
    const int8_t* piece = m_folded.data() + m_maxLength;
    for (std::size_t shift = 1; shift <= static_cast<std::size_t>(m_maxLength); ++shift) {
        const int8_t* before = piece - shift;
        uint32_t pairs = 0;
        uint32_t equal = 0;
        for (std::size_t i = 0; i < pieceSize; ++i) {
            const bool both = (piece[i] | before[i]) >= 0;
            pairs += both ? 1 : 0;
            equal += both && piece[i] == before[i] ? 1 : 0;
        }
        m_pairs[shift] += pairs;
        m_coincidences[shift] += equal;
    }
}

void CipherStatistics::endLine() {
    m_letterBefore = false;
    m_lineHasLetter = false;
}

void CipherStatistics::addLine(std::string_view line) {
    addText(line);
    endLine();
}

void CipherStatistics::addLines(const LineList& lines) {
    const int count = lines.count();
    for (int i = 0; i < count; ++i) {
        addLine(lines.line(i));
    }
}

std::vector<ColumnCounts> CipherStatistics::columns(int length) const {
    if (length < 1 || length > m_maxLength) {
        throw std::out_of_range("Key length " + std::to_string(length) + " is outside 1.." +
                                std::to_string(m_maxLength) + ".");
    }
    // The smallest stored multiple of `length`: its column i folds into column i mod length.
    std::size_t stored = 0;
    while (m_stored[stored] % length != 0) {
        ++stored;
    }
    std::vector<ColumnCounts> columns(static_cast<std::size_t>(length));
    const auto multiple = static_cast<std::size_t>(m_stored[stored]);
    for (std::size_t i = 0; i < multiple; ++i) {
        const uint64_t* counts = m_counts.data() + m_begin[stored] + i * kColumnSize;
        ColumnCounts& column = columns[i % static_cast<std::size_t>(length)];
        for (int kind = 0; kind < ColumnCounts::Kinds; ++kind) {
            for (int f = 0; f < ColumnCounts::MaxLetters; ++f) {
                column.add(static_cast<ColumnCounts::Kind>(kind), f, counts[kind * ColumnCounts::MaxLetters + f]);
            }
        }
    }
    return columns;
}
