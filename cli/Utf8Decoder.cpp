#include "cli/Utf8Decoder.h"

#include "core/Cp1250.h"

namespace {

// The length a lead byte announces; 1 for a byte that cannot lead (the decoder rejects it).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 1;
}

// The length of `text` without a last character that is still incomplete.
std::size_t completePrefix(std::string_view text) {
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) != 0x80) // not a continuation byte: the last character's lead
            return sequenceLength(byte) > back ? size - back : size;
    }
    return size;
}

bool decodeInto(std::string_view utf8, std::string& out) {
    std::size_t bad = 0;
    if (auto bytes = utf8ToCp1250(utf8, &bad)) {
        out += *bytes;
        return true;
    }
    out += utf8ToCp1250(utf8.substr(0, bad)).value_or(std::string());
    return false;
}

} // namespace

bool Utf8Decoder::decode(std::string_view piece, bool last, std::string& out) {
    out.clear();
    if (!m_held.empty()) {
        const std::size_t need = sequenceLength(static_cast<unsigned char>(m_held[0]));
        const std::size_t take = std::min(need - m_held.size(), piece.size());
        m_held.append(piece.substr(0, take));
        piece.remove_prefix(take);
        if (m_held.size() < need && !last)
            return true;
        const std::string character = std::move(m_held);
        m_held.clear();
        if (!decodeInto(character, out))
            return false;
    }
    const std::size_t whole = last ? piece.size() : completePrefix(piece);
    if (!decodeInto(piece.substr(0, whole), out))
        return false;
    m_held.assign(piece.substr(whole));
    return true;
}
