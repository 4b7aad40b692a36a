#include "cli/LineStream.h"

#include <cstring>
#include <string_view>

LineStream::LineStream(KeyedTransform* transform, std::string_view lineEnd)
    : m_transform(transform), m_lineEnd(lineEnd) {}

namespace {

const char* findByte(const char* from, const char* end, char byte) {
    const void* p = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return p ? static_cast<const char*>(p) : end;
}

} // namespace

void LineStream::feed(std::string_view piece, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + maxOutput(piece.size()));
    out.resize(start + feed(piece, out.data() + start));
}

void LineStream::finish(std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + m_lineEnd.size());
    out.resize(start + finish(out.data() + start));
}

// Every byte yields at most itself, or a line end for a one-byte break.
std::size_t LineStream::feed(std::string_view piece, char* const out) {
    const char* cur = piece.data();
    const char* const end = cur + piece.size();
    if (cur == end)
        return 0;
    if (m_afterCr) {
        m_afterCr = false;
        if (*cur == '\n')
            ++cur; // second half of a CR LF split between pieces
    }
    char* dst = out;

    // Lines ending in CR LF, written with CR LF ends, come out byte for byte as they went in but for
    // the letters: one pass up to the first other break, from which the loop below goes on.
    if (m_transform != nullptr && m_lineEnd == "\r\n") {
        std::size_t pairs = 0;
        const std::size_t done = m_transform->applyCrLfLines(cur, dst, static_cast<std::size_t>(end - cur), pairs);
        if (done > 0) {
            const std::size_t lastLf = std::string_view(cur, done).rfind('\n');
            m_lines += pairs;
            m_column = lastLf == std::string_view::npos ? m_column + done : done - lastLf - 1;
            m_lineOpen = m_column > 0;
            cur += done;
            dst += done;
        }
    }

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
    return static_cast<std::size_t>(dst - out);
}

std::size_t LineStream::finish(char* out) {
    m_afterCr = false;
    if (!m_lineOpen)
        return 0;
    std::memcpy(out, m_lineEnd.data(), m_lineEnd.size());
    ++m_lines;
    m_column = 0;
    m_lineOpen = false;
    return m_lineEnd.size();
}
