// The streamed text: hard lines and key across any piece boundaries, and UTF-8 split anywhere.
#include "cli/LineStream.h"
#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Utf8Decoder.h"
#include "core/Vigenere.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// `text` fed in pieces of the given sizes (the rest as one last piece).
std::string throughStream(LineStream& stream, std::string_view text, const std::vector<std::size_t>& sizes) {
    std::string out;
    for (const std::size_t size : sizes) {
        const std::size_t n = std::min(size, text.size());
        stream.feed(text.substr(0, n), out);
        text.remove_prefix(n);
    }
    stream.feed(text, out);
    stream.finish(out);
    return out;
}

// What the windows make of the same text: its hard lines, each followed by CR LF.
std::string hardLinesCrLf(std::string_view text) {
    std::string out;
    for (const auto line : splitHardLines(text))
        out.append(line).append("\r\n");
    return out;
}

TEST(LineStream, LineBreakRulesAtEveryPieceBoundary) {
    struct Eset {
        std::string text;
        std::string want;
    };
    const std::vector<Eset> cases = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\r\n\r\n", "a\r\n\r\n"},
        {"\r\n", "\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\rb", "a\r\n\r\nb\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"a\n\r\nb\r", "a\r\n\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        for (std::size_t split = 0; split <= c.text.size(); ++split) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " split at " + std::to_string(split));
            LineStream stream(nullptr, "\r\n");
            EXPECT_EQ(throughStream(stream, c.text, {split}), c.want);
        }
        LineStream bytewise(nullptr, "\r\n");
        EXPECT_EQ(throughStream(bytewise, c.text, std::vector<std::size_t>(c.text.size(), 1)), c.want);
        EXPECT_EQ(hardLinesCrLf(c.text), c.want) << "agrees with the shared split";
    }
}

TEST(LineStream, RandomTextsInRandomPiecesMatchTheWindowsTransform) {
    std::mt19937 rng(20240611);
    // Short texts full of breaks, and long ones whose lines span whole 64-byte blocks.
    const std::string breaky = "aZz \xF5\xD5\xE1\r\n\r\n.";
    const std::string wordy = "aZz \xF5\xD5\xE1.bcdefghijklmnopqrstuvwxy\r";
    for (int round = 0; round < 600; ++round) {
        const bool longText = round % 2 == 1;
        const std::string& alphabet = longText ? wordy : breaky;
        std::string text(rng() % (longText ? 700 : 60), ' ');
        for (char& ch : text)
            ch = alphabet[rng() % alphabet.size()];
        if (longText) // mostly whole CR LF pairs, as files hold them
            for (std::size_t i = 0; i + 1 < text.size(); ++i)
                if (text[i] == '\r' && rng() % 4 != 0)
                    text[i + 1] = '\n';
        std::string key(1 + rng() % 5, ' ');
        for (char& ch : key)
            ch = alphabet[rng() % alphabet.size()];
        MagyarABC = rng() % 2;
        Nullatol = rng() % 2;
        const int irany = rng() % 2 ? 1 : -1;
        std::vector<std::size_t> pieces(rng() % 6);
        for (auto& p : pieces)
            p = rng() % (longText ? 200 : 8);

        const MemoryLines input(text);
        MemoryLines output;
        SzovegKodol(input, key, irany, output, CipherSettings::fromSwitches());

        KeyedTransform transform(CipherSettings::fromSwitches(), key, irany);
        LineStream stream(&transform, "\r\n");
        SCOPED_TRACE(testing::PrintToString(text) + " key " + testing::PrintToString(key));
        EXPECT_EQ(throughStream(stream, text, pieces), output.text());
        // The transform does not change where the stream counts itself.
        LineStream plain(nullptr, "\r\n");
        throughStream(plain, text, pieces);
        EXPECT_EQ(stream.lineNumber(), plain.lineNumber());
        EXPECT_EQ(stream.columnNumber(), plain.columnNumber());
    }
}

TEST(LineStream, PositionCountsHardLinesAndColumnsFromOne) {
    LineStream stream(nullptr, "");
    std::string out;
    EXPECT_EQ(stream.lineNumber(), 1u);
    stream.feed("ab\r", out);
    EXPECT_EQ(stream.lineNumber(), 2u);
    EXPECT_EQ(stream.columnNumber(), 1u);
    stream.feed("\nxyz\n\rq", out); // the LF completes the CR LF: no extra line
    EXPECT_EQ(stream.lineNumber(), 4u);
    EXPECT_EQ(stream.columnNumber(), 2u);
    EXPECT_EQ(out, "abxyzq");
}

TEST(Utf8Decoder, CharactersSplitAnywhereDecodeAsWhole) {
    const std::string text = "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 \xE2\x82\xAC\xE2\x80\x9E!"; // árvíztűrő €„!
    const std::string want = *utf8ToCp1250(text);
    for (std::size_t a = 0; a <= text.size(); ++a) {
        for (std::size_t b = a; b <= text.size(); ++b) {
            Utf8Decoder decoder;
            std::string all;
            std::string out;
            ASSERT_TRUE(decoder.decode(std::string_view(text).substr(0, a), false, out));
            all += out;
            ASSERT_TRUE(decoder.decode(std::string_view(text).substr(a, b - a), false, out));
            all += out;
            ASSERT_TRUE(decoder.decode(std::string_view(text).substr(b), true, out));
            all += out;
            EXPECT_EQ(all, want) << a << "," << b;
        }
    }
}

TEST(Utf8Decoder, EveryWindows1250ByteComesBack) {
    // The five bytes Windows-1250 leaves unassigned (0x81 ...) stand for the C1 code points of their value.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    Utf8Decoder decoder;
    std::string out;
    ASSERT_TRUE(decoder.decode(cp1250ToUtf8(all), true, out));
    EXPECT_EQ(out, all);
    ASSERT_TRUE(decoder.decode("\xC2\x81\xC2\x98", true, out)) << "the decoder is reusable";
    EXPECT_EQ(out, "\x81\x98");
}

TEST(Utf8Decoder, BadCharacterStopsWithTheCharactersBeforeIt) {
    struct Eset {
        const char* name;
        std::vector<std::string> pieces; // the last one ends the text
        std::string before;              // decoded, across all pieces, before the failure
    };
    const std::vector<Eset> cases = {
        {"unmappable", {"ab\xD0\xB6", "c"}, "ab"},              // Cyrillic zhe
        {"unmappable split", {"ab\xE2\x9C", "\x93", ""}, "ab"}, // check mark
        {"four-byte", {"x\xF0\x9F\x98\x80"}, "x"},              // emoji
        {"bad continuation", {"ab\xC3", "(cd"}, "ab"},          // held lead, then not a continuation
        {"lone continuation", {"a\x80"}, "a"},
        {"truncated at the end", {"ok\xC3", ""}, "ok"},
        {"surrogate", {"a\xED\xA0\x80"}, "a"},
        {"overlong", {"a\xC0\xAF"}, "a"},
        {"beyond Unicode", {"a\xF4\x90", "\x80\x80"}, "a"},
        {"five-byte form", {"a\xF8\x88\x80\x80\x80"}, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Decoder decoder;
        std::string all;
        std::string out;
        bool ok = true;
        for (std::size_t i = 0; ok && i < c.pieces.size(); ++i) {
            ok = decoder.decode(c.pieces[i], i + 1 == c.pieces.size(), out);
            all += out;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(all, c.before);
    }
}

} // namespace
