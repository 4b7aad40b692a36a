#include "core/Betusor.h"

#include "Switches.h"

#include <gtest/gtest.h>

namespace {

// The Hungarian ring, one row per capital: position, capital's code, small letter's code.
struct RingRow {
    int position;
    unsigned char upper;
    unsigned char lower;
};
constexpr RingRow kMagyarRows[] = {
    {1, 0x41, 0x61},  {2, 0xC1, 0xE1},  {3, 0x42, 0x62},  {4, 0x43, 0x63},  {5, 0x44, 0x64},  {6, 0x45, 0x65},
    {7, 0xC9, 0xE9},  {8, 0x46, 0x66},  {9, 0x47, 0x67},  {10, 0x48, 0x68}, {11, 0x49, 0x69}, {12, 0xCD, 0xED},
    {13, 0x4A, 0x6A}, {14, 0x4B, 0x6B}, {15, 0x4C, 0x6C}, {16, 0x4D, 0x6D}, {17, 0x4E, 0x6E}, {18, 0x4F, 0x6F},
    {19, 0xD3, 0xF3}, {20, 0xD6, 0xF6}, {21, 0xD5, 0xF5}, {22, 0x50, 0x70}, {23, 0x51, 0x71}, {24, 0x52, 0x72},
    {25, 0x53, 0x73}, {26, 0x54, 0x74}, {27, 0x55, 0x75}, {28, 0xDA, 0xFA}, {29, 0xDC, 0xFC}, {30, 0xDB, 0xFB},
    {31, 0x56, 0x76}, {32, 0x57, 0x77}, {33, 0x58, 0x78}, {34, 0x59, 0x79}, {35, 0x5A, 0x7A},
};

char byte(unsigned char b) {
    return static_cast<char>(b);
}

TEST(Ring, SwitchesStartOff) {
    // The main window sets MagyarABC on its first activation; until then both are off.
    EXPECT_FALSE(MagyarABC);
    EXPECT_FALSE(Nullatol);
}

TEST(Ring, HungarianPositionsBothWays) {
    Switches s(true, false);
    ASSERT_EQ(BetusorHossz(), 70);
    ASSERT_EQ(MagyarBetusor.size(), 70u);
    for (const RingRow& row : kMagyarRows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(BetuSorszam(byte(row.upper)), row.position);
        EXPECT_EQ(BetuSorszam(byte(row.lower)), row.position + 35);
        EXPECT_EQ(SorszamBetu(row.position), byte(row.upper));
        EXPECT_EQ(SorszamBetu(row.position + 35), byte(row.lower));
        EXPECT_TRUE(BetusorbanVan(byte(row.upper)));
    }
}

TEST(Ring, EnglishPositionsBothWays) {
    Switches s(false, false);
    ASSERT_EQ(BetusorHossz(), 52);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(BetuSorszam(static_cast<char>('A' + i)), i + 1);
        EXPECT_EQ(BetuSorszam(static_cast<char>('a' + i)), i + 27);
        EXPECT_EQ(SorszamBetu(i + 1), static_cast<char>('A' + i));
        EXPECT_EQ(SorszamBetu(i + 27), static_cast<char>('a' + i));
    }
}

TEST(Ring, EveryOtherByteIsOutsideTheRing) {
    for (const bool magyar : {true, false}) {
        Switches s(magyar, false);
        const std::string_view ring = magyar ? MagyarBetusor : AngolBetusor;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            if (ring.find(c) == std::string_view::npos) {
                EXPECT_EQ(BetuSorszam(c), 0) << "byte " << b << (magyar ? " (Hungarian)" : " (English)");
                EXPECT_FALSE(BetusorbanVan(c));
            }
        }
    }
    // Spot checks that do not lean on the ring strings: accented letters are English non-members,
    // Ä and ô belong to neither ring, and the usual separators never do.
    Switches english(false, false);
    for (const unsigned char b :
         std::initializer_list<unsigned char>{0xC1, 0xE1, 0xD5, 0xFB, 0xC4, 0xF4, ' ', '7', '.', '\t', 0x00}) {
        EXPECT_EQ(BetuSorszam(byte(b)), 0) << int(b);
    }
    Switches magyar(true, false);
    for (const unsigned char b : std::initializer_list<unsigned char>{0xC4, 0xF4, ' ', '7', '.', '\t', 0x00}) {
        EXPECT_EQ(BetuSorszam(byte(b)), 0) << int(b);
    }
}

TEST(Ring, PositionZeroAndNReadAsLastLetter) {
    for (const bool magyar : {true, false}) {
        Switches s(magyar, false);
        EXPECT_EQ(SorszamBetu(0), 'z');
        EXPECT_EQ(SorszamBetu(BetusorHossz()), 'z');
        EXPECT_EQ(SorszamBetu(1), 'A');
    }
}

TEST(Ring, SwitchTakesEffectAtNextLookup) {
    Switches s(true, false);
    EXPECT_EQ(BetuSorszam(byte(0xC1)), 2); // Á
    EXPECT_EQ(BetuSorszam('a'), 36);
    MagyarABC = false;
    EXPECT_EQ(BetuSorszam(byte(0xC1)), 0);
    EXPECT_EQ(BetuSorszam('a'), 27);
    EXPECT_EQ(BetusorHossz(), 52);
    MagyarABC = true;
    EXPECT_EQ(BetuSorszam('a'), 36);
}

} // namespace
