#include "core/Cp1250.h"

#include "core/Utf8Decoder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Bytes 0x80..0xFF; bytes below 0x80 are ASCII. Generated from the Windows-1250 code page, with the
// five unassigned bytes (0x81 0x83 0x88 0x90 0x98) set to the C1 code point of the same value.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, //
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, //
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, //
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, //
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, //
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, //
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, //
};

// (code point, byte) pairs of the high half, sorted by code point, for the inverse lookup.
constexpr std::array<std::pair<char16_t, unsigned char>, 128> makeInverse() {
    std::array<std::pair<char16_t, unsigned char>, 128> inv{};
    for (std::size_t i = 0; i < 128; ++i) {
        inv[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(inv.begin(), inv.end());
    return inv;
}
constexpr auto kInverse = makeInverse();

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char32_t cp1250ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

std::optional<unsigned char> unicodeToCp1250(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    if (codePoint > 0xFFFF) {
        return std::nullopt;
    }
    const auto key = static_cast<char16_t>(codePoint);
    const auto it = std::lower_bound(kInverse.begin(), kInverse.end(), key,
                                     [](const auto& entry, char16_t cp) { return entry.first < cp; });
    if (it == kInverse.end() || it->first != key) {
        return std::nullopt;
    }
    return it->second;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        appendUtf8(out, cp1250ToUnicode(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::size_t* badOffset) {
    std::string out;
    if (Utf8Decoder().decode(utf8, true, out)) {
        return out;
    }
    // `out` holds the characters before the bad one; UTF-8 has one form per character, so they
    // encode back to the bytes they came from.
    if (badOffset) {
        *badOffset = cp1250ToUtf8(out).size();
    }
    return std::nullopt;
}
