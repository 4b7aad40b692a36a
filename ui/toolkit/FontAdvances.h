#pragma once
// The widths the toolkit's text layout gives the printable Windows-1250 characters in one font, read
// off its own layout of every pair of them: each character's advance as the character after it kerns
// it, the end of a shaped run counting as a character of its own, and each glyph's right bearing. All
// in the layout's fixed-point units, 1/64 of a pixel. A pair that the font joins into one glyph (a
// ligature such as "fi") has no advance here, nor has a character the font lacks.

#include <QFont>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FontAdvances {
public:
    // The toolkit shapes a run of text in pieces of at most this many characters, so nothing kerns
    // across their borders.
    static constexpr int kShapedRun = 4096;
    // The "next character" at the end of a shaped piece.
    static constexpr int kRunEnd = 256;
    static constexpr std::int32_t kUnknown = INT32_MIN;
    static constexpr std::uint16_t kNoByte = 0xFFFF;

    // Lays out every pair of the font's characters once; nullptr when the font's widths cannot be read
    // off pairs (a glyph that its neighbours' neighbours change).
    static std::shared_ptr<const FontAdvances> measure(const QFont& font);

    // For every UTF-16 unit, the Windows-1250 byte of a character that the tables know, or kNoByte.
    const std::uint16_t* byteTable() const { return m_bytes.data(); }
    // The advance of the character `byte` followed by `next` (a byte, or kRunEnd), or kUnknown, at
    // byte * (kRunEnd + 1) + next.
    const std::int32_t* advanceTable() const { return m_advances.data(); }
    // How far the glyph reaches past its advance (a negative right bearing), else 0.
    std::int32_t overhang(unsigned char byte) const { return m_overhangs[byte]; }
    // The font's own bound on overhangs, which the layout trusts before it looks at a glyph.
    std::int32_t fontOverhang() const { return m_fontOverhang; }
    // The largest overhang of any character here.
    std::int32_t largestOverhang() const { return m_largestOverhang; }

private:
    std::vector<std::uint16_t> m_bytes = std::vector<std::uint16_t>(0x10000, kNoByte);
    std::vector<std::int32_t> m_advances = std::vector<std::int32_t>(256 * (kRunEnd + 1), kUnknown);
    std::array<std::int32_t, 256> m_overhangs{};
    std::int32_t m_fontOverhang = 0;
    std::int32_t m_largestOverhang = 0;
};
