#include "cli/LineStream.h"

#include <cstring>

LineStream::LineStream(KeyedTransform* transform, std::string_view lineEnd)
    : m_transform(transform), m_lineEnd(lineEnd) {}

namespace {

const char* findByte(const char* from, const char* end, char byte) {
    const void* p = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return p ? static_cast<const char*>(p) : end;
}

} // namespace

void LineStream::feed(std::string_view piece, std::string& out) {
    const char* cur = piece.data();
    const char* const end = cur + piece.size();
    if (cur == end)
        return;
    if (m_afterCr) {
        m_afterCr = false;
        if (*cur == '\n')
            ++cur; // second half of a CR LF split between pieces
    }

    // Every byte yields at most itself, or a line end for a one-byte break.
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(end - cur) * (1 + m_lineEnd.size()));
    char* dst = out.data() + start;

    // Next CR and next LF, each searched again only once passed (memchr is far faster than a
    // byte loop testing both).
    const char* nextCr = findByte(cur, end, '\r');
    const char* nextLf = findByte(cur, end, '\n');
    while (cur < end) {
        const char* const brk = nextCr < nextLf ? nextCr : nextLf;
        const auto length = static_cast<std::size_t>(brk - cur);
        if (length > 0) {
            if (m_transform)
                m_transform->apply(cur, dst, length);
            else
                std::memcpy(dst, cur, length);
            dst += length;
            m_column += length;
            m_lineOpen = true;
            cur = brk;
        }
        if (cur == end)
            break;

        std::memcpy(dst, m_lineEnd.data(), m_lineEnd.size());
        dst += m_lineEnd.size();
        ++m_lines;
        m_column = 0;
        m_lineOpen = false;
        if (*cur == '\r') {
            ++cur;
            if (cur == end)
                m_afterCr = true;
            else if (*cur == '\n')
                ++cur;
        } else {
            ++cur;
        }
        if (nextCr < cur)
            nextCr = findByte(cur, end, '\r');
        if (nextLf < cur)
            nextLf = findByte(cur, end, '\n');
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
}

void LineStream::finish(std::string& out) {
    if (m_lineOpen) {
        out += m_lineEnd;
        ++m_lines;
        m_column = 0;
        m_lineOpen = false;
    }
    m_afterCr = false;
}
