#include "core/Vigenere.h"

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "tests/common/Lines.h"

#include "Switches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Encodes/decodes `lines` through SzovegKodol over in-memory line lists.
std::vector<std::string> transform(const std::vector<std::string>& lines, std::string_view key, int irany) {
    MemoryLines in;
    for (const auto& l : lines) {
        in.append(l);
    }
    MemoryLines out;
    SzovegKodol(in, key, irany, out, CipherSettings::fromSwitches());
    return linesOf(out);
}

struct CharCase {
    bool magyar;
    bool nullatol;
    unsigned char c;
    unsigned char k;
    int irany;
    unsigned char expected;
    const char* what;
};

TEST(BetuKodol, SingleCharacterCases) {
    const CharCase cases[] = {
        {true, false, 'A', 'A', +1, 0xC1, "key at position 1 moves one place"},
        {true, false, 0xD6, 'A', +1, 0xD5, "after Ö comes Ő"},
        {true, false, 'Z', 'A', +1, 'a', "capitals run into small letters"},
        {true, false, 'z', 'A', +1, 'A', "the ring closes"},
        {true, false, 'A', 'A', -1, 'z', "decoding: sum 0 gives the last letter"},
        {true, false, 'A', 'z', +1, 'A', "key at position n moves a full turn"},
        {true, false, 'A', 'z', -1, 'A', "a full turn backward"},
        {true, false, 'A', '1', +1, 'A', "key outside the ring: no shift"},
        {true, true, 'A', 'A', +1, 'A', "from zero: key at position 1 leaves the letter"},
        {true, true, 'A', 'z', +1, 'z', "from zero: key at position n moves one back"},
        {true, true, 'B', '1', +1, 0xC1, "from zero: key outside the ring moves one back"},
        {true, true, 0xC1, '1', -1, 'B', "...and one forward when decoding"},
        {true, false, 'x', 0xC1, +1, 'z', "accented key in the Hungarian ring: shift 2"},
        {true, false, ' ', 'C', +1, ' ', "a space is not in the ring"},
        {true, false, 0x00, 'C', -1, 0x00, "nor is byte 0"},
        {false, false, 'Z', 'A', +1, 'a', "English: Z to a"},
        {false, false, 'z', 'A', +1, 'A', "English: z to A"},
        {false, false, 'y', 'A', +1, 'z', "sum exactly n gives the last letter"},
        {false, false, 'a', 'Z', +1, 'A', "26 places from a"},
        {false, false, 0xE1, 'A', +1, 0xE1, "English: accented letter passes"},
        {false, false, 'b', 0xE1, +1, 'b', "English: accented key counts as position 0"},
        {false, true, 'b', 0xE1, +1, 'a', "...which moves one back from zero"},
        {false, true, 'A', 'C', -1, 'y', "decoding across the case boundary"},
    };
    for (const CharCase& tc : cases) {
        Switches s(tc.magyar, tc.nullatol);
        EXPECT_EQ(static_cast<unsigned char>(BetuKodol(static_cast<char>(tc.c), static_cast<char>(tc.k), tc.irany)),
                  tc.expected)
            << tc.what;
    }
}

TEST(BetuKodol, DirectionOtherThanOneIsAnError) {
    Switches s(true, false);
    for (const int irany : {0, 2, -2, INT32_MAX, INT32_MIN}) {
        EXPECT_THROW(BetuKodol('a', 'b', irany), TransformError) << irany;
    }
}

// The ring and the origin handed in are the ones used, whatever the switches say.
TEST(CipherSettings, ValuesHandedInWinOverTheSwitches) {
    Switches s(true, false);
    const CipherSettings englishFromZero{&Ring::english(), true};
    EXPECT_EQ(ringStep(englishFromZero, 'A', 'B', +1), 'B') << "B shifts by one from zero";
    EXPECT_EQ(ringStep(englishFromZero, '\xC1', 'B', +1), '\xC1') << "Ã is no letter of the English ring";
    MemoryLines in("Az \xE1"
                   "br\xE1"
                   "nd");
    MemoryLines out;
    SzovegKodol(in, "B", +1, out, englishFromZero);
    EXPECT_EQ(out.text(), "BA \xE1"
                          "cs\xE1"
                          "oe\r\n")
        << "z runs on to A, Ã¡ passes";
    EXPECT_EQ(CipherSettings::fromSwitches(), (CipherSettings{&Ring::hungarian(), false}));
}

// The table-driven transform must give exactly the bytes of the one-byte step for every byte,
// every key byte (hence every shift), both rings, both switch settings and both directions.
TEST(KeyedTransform, AgreesWithBetuKodolOnEveryByte) {
    std::string all(256, '\0');
    for (int b = 0; b < 256; ++b) {
        all[static_cast<std::size_t>(b)] = static_cast<char>(b);
    }
    for (const bool magyar : {true, false}) {
        for (const bool nullatol : {true, false}) {
            Switches s(magyar, nullatol);
            for (const int irany : {+1, -1}) {
                for (int k = 0; k < 256; ++k) {
                    KeyedTransform t(CipherSettings::fromSwitches(), std::string(1, static_cast<char>(k)), irany);
                    std::string out(256, '\0');
                    t.apply(all.data(), out.data(), all.size());
                    for (int c = 0; c < 256; ++c) {
                        const char expected = BetuKodol(static_cast<char>(c), static_cast<char>(k), irany);
                        ASSERT_EQ(out[static_cast<std::size_t>(c)], expected)
                            << "c=" << c << " k=" << k << " irany=" << irany << " magyar=" << magyar
                            << " nullatol=" << nullatol;
                    }
                }
            }
        }
    }
}

// Key lengths around the transform's 64-byte step, and calls of every size from 0 up to several steps.
TEST(KeyedTransform, KeyRunsOnAcrossCallsOfAnySize) {
    Switches s(true, true);
    std::mt19937 rng(7);
    std::string text(20000, '\0');
    for (char& c : text) {
        c = static_cast<char>(rng() & 0xFF);
    }
    for (const std::size_t keyLength : {1, 3, 63, 64, 65, 129, 1000}) {
        std::string key(keyLength, '\0');
        for (char& c : key) {
            c = MagyarBetusor[rng() % MagyarBetusor.size()];
        }
        std::string expected(text.size(), '\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            expected[i] = BetuKodol(text[i], key[i % keyLength], -1);
        }
        KeyedTransform pieces(CipherSettings::fromSwitches(), key, -1);
        std::string inPlace = text;
        for (std::size_t pos = 0; pos < inPlace.size();) {
            const std::size_t n = std::min<std::size_t>(rng() % 300, inPlace.size() - pos);
            pieces.apply(inPlace.data() + pos, inPlace.data() + pos, n);
            pos += n;
        }
        EXPECT_EQ(inPlace, expected) << "key length " << keyLength;
    }
}

TEST(KeyedTransform, RejectsEmptyKeyAndBadDirection) {
    EXPECT_THROW(KeyedTransform(CipherSettings::fromSwitches(), "", +1), TransformError);
    EXPECT_THROW(KeyedTransform(CipherSettings::fromSwitches(), "abc", 0), TransformError);
    EXPECT_THROW(KeyedTransform(CipherSettings::fromSwitches(), "abc", 3), TransformError);
}

TEST(SzovegKodol, KeyIndexRunsAcrossLinesAndSkipsLineBreaks) {
    Switches s(false, false); // English ring; key A B C shifts 1 2 3
    EXPECT_EQ(transform({"aaaaa", "aa"}, "ABC", +1), (std::vector<std::string>{"bcdbc", "db"}));
    // An empty line between them uses no key character and still gives a line.
    EXPECT_EQ(transform({"aaaaa", "", "aa"}, "ABC", +1), (std::vector<std::string>{"bcdbc", "", "db"}));
    // Non-letters pass unchanged but use up their key characters.
    EXPECT_EQ(transform({"1 .!", "a"}, "ABCDE", +1), (std::vector<std::string>{"1 .!", "f"}));
    // One key character: every letter moves alike, across the case boundary too.
    EXPECT_EQ(transform({"abc XYZ"}, "B", +1), (std::vector<std::string>{"cde Zab"}));
}

TEST(SzovegKodol, KeyOutsideTheRingLeavesTextAlone) {
    Switches s(true, false);
    const std::vector<std::string> text = {"\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p", "Zz Aa"};
    EXPECT_EQ(transform(text, "123 .-\xC4", +1), text);
}

TEST(SzovegKodol, RebuildsOutputOneAppendPerLine) {
    Switches s(true, false);
    MemoryLines in;
    in.setText("abc\r\n\r\nxyz");
    MemoryLines out("old\r\ntext\r\n");
    std::vector<int> countsSeen;
    out.onChange = [&] { countsSeen.push_back(out.count()); };
    SzovegKodol(in, "A", +1, out, CipherSettings::fromSwitches());
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(out.text(), "\xE1"
                          "cd\r\n\r\nyzA\r\n");
}

TEST(SzovegKodol, EmptyInputGivesEmptyOutput) {
    MemoryLines in;
    MemoryLines out("something\r\n");
    int changes = 0;
    out.onChange = [&] { ++changes; };
    SzovegKodol(in, "key", -1, out, CipherSettings::fromSwitches());
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(out.count(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(SzovegKodol, BadArgumentsAreErrorsAndTouchNothing) {
    MemoryLines in("abc");
    MemoryLines out("kept\r\n");
    EXPECT_THROW(SzovegKodol(in, "", +1, out, CipherSettings::fromSwitches()), TransformError);
    EXPECT_THROW(SzovegKodol(in, "key", 0, out, CipherSettings::fromSwitches()), TransformError);
    EXPECT_THROW(SzovegKodol(in, "key", -7, out, CipherSettings::fromSwitches()), TransformError);
    EXPECT_EQ(out.text(), "kept\r\n");
    try {
        SzovegKodol(in, "", +1, out, CipherSettings::fromSwitches());
    } catch (const TransformError& e) {
        EXPECT_NE(std::string(e.what()).find("key"), std::string::npos) << e.what();
    }
}

// Reference: BetuKodol byte by byte with the key index running on over all lines.
std::vector<std::string> reference(const std::vector<std::string>& lines, const std::string& key, int irany) {
    std::vector<std::string> out;
    std::size_t k = 0;
    for (const auto& line : lines) {
        std::string o;
        for (const char c : line) {
            o += BetuKodol(c, key[k], irany);
            k = (k + 1) % key.size();
        }
        out.push_back(o);
    }
    return out;
}

TEST(SzovegKodol, RandomTextsMatchReferenceAndRoundTrip) {
    std::mt19937 rng(20240601);
    const std::string letters = std::string(MagyarBetusor) + " ,.!?0123456789\xC4\xF4\t";
    for (int round = 0; round < 300; ++round) {
        Switches s(rng() % 2 == 0, rng() % 2 == 0);
        std::string key(1 + rng() % 12, '\0');
        for (char& c : key) {
            // Mostly ring letters, sometimes any byte at all.
            c = rng() % 4 == 0 ? static_cast<char>(rng() & 0xFF) : letters[rng() % letters.size()];
        }
        std::vector<std::string> lines(rng() % 6);
        for (auto& line : lines) {
            line.resize(rng() % 30);
            for (char& c : line) {
                do {
                    c = rng() % 3 == 0 ? static_cast<char>(rng() & 0xFF) : letters[rng() % letters.size()];
                } while (c == '\r' || c == '\n');
            }
        }
        const int irany = rng() % 2 == 0 ? +1 : -1;
        const auto coded = transform(lines, key, irany);
        ASSERT_EQ(coded, reference(lines, key, irany)) << "round " << round;
        ASSERT_EQ(transform(coded, key, -irany), lines) << "round " << round;
    }
}

} // namespace
