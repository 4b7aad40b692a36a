#include "core/Utf8Decoder.h"

#include "core/Cp1250.h"

#include <cerrno>
#include <stdexcept>

namespace {

// glibc's wchar_t: UCS-4 in the machine's byte order, its own inner form, so UTF-8 is decoded in one
// step (measured a quarter faster than asking for UTF-32LE).
const char* const CodePoints = "WCHAR_T";
static_assert(sizeof(wchar_t) == sizeof(char32_t));

} // namespace

Utf8Decoder::Utf8Decoder() : m_toCodePoints(::iconv_open(CodePoints, "UTF-8")) {
    // iconv_open's failure value is the address -1, as its interface defines it.
    if (m_toCodePoints == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr)
        throw std::runtime_error("iconv cannot decode UTF-8");
}

Utf8Decoder::~Utf8Decoder() {
    ::iconv_close(m_toCodePoints);
}

bool Utf8Decoder::decode(std::string_view piece, bool last, std::string& out) {
    out.clear();
    if (!m_held.empty()) {
        m_joined.assign(m_held).append(piece);
        m_held.clear();
        piece = m_joined;
    }

    if (piece.empty())
        return true;

    // Each UTF-8 byte gives at most one code point.
    if (m_codePoints.size() < piece.size())
        m_codePoints.resize(piece.size());
    char* in = const_cast<char*>(piece.data()); // iconv's interface is not const; it only reads
    std::size_t inLeft = piece.size();
    auto* codePointBytes = reinterpret_cast<char*>(m_codePoints.data());
    std::size_t outLeft = m_codePoints.size() * sizeof(char32_t);
    const bool whole = ::iconv(m_toCodePoints, &in, &inLeft, &codePointBytes, &outLeft) != static_cast<std::size_t>(-1);
    const int error = whole ? 0 : errno;
    ::iconv(m_toCodePoints, nullptr, nullptr, nullptr, nullptr); // no shift state survives an error

    const auto decoded = static_cast<std::size_t>(reinterpret_cast<char32_t*>(codePointBytes) - m_codePoints.data());
    out.resize(decoded);
    for (std::size_t i = 0; i < decoded; ++i) {
        const auto byte = unicodeToCp1250(m_codePoints[i]);
        if (!byte) {
            out.resize(i);
            return false;
        }
        out[i] = static_cast<char>(*byte);
    }
    if (whole)
        return true;
    // EINVAL: the piece ends inside a character, which the next piece may complete.
    if (error == EINVAL && !last) {
        m_held.assign(in, inLeft);
        return true;
    }
    return false;
}
