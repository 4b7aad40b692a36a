#include "core/Cp1250.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

TEST(Cp1250, AllBytesRoundTripThroughUnicodeAndUtf8) {
    std::set<char32_t> seen;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t cp = cp1250ToUnicode(byte);
        EXPECT_TRUE(seen.insert(cp).second) << "two bytes share U+" << std::hex << static_cast<uint32_t>(cp);
        EXPECT_EQ(unicodeToCp1250(cp), byte) << b;
        all += static_cast<char>(b);
    }
    const auto back = utf8ToCp1250(cp1250ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Cp1250, KnownCharacters) {
    const struct {
        unsigned char byte;
        char32_t cp;
    } cases[] = {
        {0x41, U'A'},
        {0x80, 0x20AC},
        {0x8A, 0x0160},
        {0x9A, 0x0161},
        {0xA0, 0x00A0},
        {0xC1, 0x00C1},
        {0xD5, 0x0150},
        {0xD6, 0x00D6},
        {0xDB, 0x0170},
        {0xF5, 0x0151},
        {0xFB, 0x0171},
        {0xFF, 0x02D9},
        // The unassigned bytes map to the C1 code points of the same value.
        {0x81, 0x0081},
        {0x83, 0x0083},
        {0x88, 0x0088},
        {0x90, 0x0090},
        {0x98, 0x0098},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(cp1250ToUnicode(tc.byte), tc.cp) << int(tc.byte);
    }
    EXPECT_EQ(cp1250ToUtf8("\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p"),
              "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p");
}

TEST(Cp1250, CharactersWithoutAByte) {
    for (const char32_t cp : {char32_t{0x00C3}, char32_t{0x0080}, char32_t{0x20AD}, char32_t{0xFFFD}, char32_t{0x1F600},
                              char32_t{0x110000}}) {
        EXPECT_FALSE(unicodeToCp1250(cp).has_value()) << std::hex << static_cast<uint32_t>(cp);
    }
}

TEST(Cp1250, Utf8ErrorsNameTheirOffset) {
    const struct {
        std::string utf8;
        std::size_t offset;
        const char* what;
    } cases[] = {
        {"ab\xE2\x82\xAD", 2, "U+20AD has no byte"},
        {"\xC3\x81\xF0\x9F\x98\x80", 2, "emoji"},
        {"a\xC3", 1, "truncated"},
        {"abc\xE2\x82", 3, "truncated three-byte"},
        {"\xC0\xAF", 0, "overlong"},
        {"x\xED\xA0\x80", 1, "surrogate"},
        {"\x80", 0, "lone continuation byte"},
        {"\xC3\x28", 0, "bad continuation byte"},
        {"\xF4\x90\x80\x80", 0, "above U+10FFFF"},
        {"\xFF", 0, "never valid"},
    };
    for (const auto& tc : cases) {
        std::size_t offset = 999;
        EXPECT_FALSE(utf8ToCp1250(tc.utf8, &offset).has_value()) << tc.what;
        EXPECT_EQ(offset, tc.offset) << tc.what;
        EXPECT_FALSE(utf8ToCp1250(tc.utf8).has_value()) << tc.what << " (no offset wanted)";
    }
}

} // namespace
