// The wrap worked out without laying text out, against the toolkit's own: the line break rules
// against its boundary finder for every short run of Windows-1250 characters, and the wrap against
// its layout for every hard line of a varied text, in the windows' font and others, at several
// widths.

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Cp1250.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/LineBreakRules.h"
#include "ui/toolkit/WordWrap.h"

namespace {

// The printable characters, a space among them.
std::vector<unsigned char> printableBytes() {
    std::vector<unsigned char> bytes;
    for (int b = 0x20; b < 256; ++b) {
        if (hasLineBreakClass(static_cast<unsigned char>(b)))
            bytes.push_back(static_cast<unsigned char>(b));
    }
    return bytes;
}

// Where the toolkit's boundary finder puts line breaks, as findLineBreaks marks them.
std::vector<std::uint8_t> toolkitBreaks(const std::vector<unsigned char>& line) {
    const QString text = cp1250ToQString(std::string(line.begin(), line.end()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    std::vector<std::uint8_t> breaks(line.size() + 1, 0);
    for (std::size_t i = 1; i < line.size(); ++i) {
        finder.setPosition(static_cast<qsizetype>(i));
        breaks[i] = finder.isAtBoundary() ? 1 : 0;
    }
    breaks[line.size()] = 1;
    return breaks;
}

std::vector<std::uint8_t> ourBreaks(const std::vector<unsigned char>& line) {
    std::vector<std::uint8_t> breaks(line.size() + 1, 7);
    findLineBreaks(line, breaks.data());
    return breaks;
}

std::string shown(const std::vector<unsigned char>& line) {
    std::string text;
    for (const unsigned char b : line)
        text += std::to_string(b) + ' ';
    return text;
}

// Hard lines of the kind that wrap unusually: numbers in every form (which the toolkit keeps whole,
// also across spaces), quotes and brackets, dashes and slashes, runs of spaces, a word wider than the
// area, a text without a line break longer than the layout's shaped runs with words across their
// borders, and every Windows-1250 character, controls and the soft hyphen among them. "Plain" lines
// hold printable characters only, with no word and no run of spaces wider than 268 pixels.
struct HardLine {
    std::string text;
    bool plain;
};

std::vector<HardLine> variedHardLines() {
    std::vector<HardLine> lines = {
        {"", true},
        {"   ", true},
        {"Ez egy r\xF6vid sor.", true},
        {"   Sz\xF3k\xF6zzel kezd\xF5\x64ik, \xE9s sz\xF3k\xF6z\xF6kkel v\xE9gz\xF5\x64ik.      ", true},
        {"A 2024-es \xE9v 12 h\xF3napja, 1 000 000 Ft, 3,14 \xE9s 2.718, 10% vagy 5\xB0"
         "C; -7+8=1; (12) [3] {4} $5 \x80"
         "6 7\x89.",
         true},
        {"\x84Id\xE9z\xF5jel\x94, \x82m\xE1sik\x91, \xABharmadik\xBB, \x8Bnegyedik\x9B, \"egyenes\" \xE9s 'szimpla' "
         "jelek.",
         true},
        {"k\xE9k-z\xF6ld-piros, 1/2, \xE9s/vagy, x\x96y, a\x97"
         "b, \xB4\xE9kezet, v\xE9ge\x85 \xD7 \xF7 \xB1 \xA7 \xB6 \xA4 "
         "\x95 \x99 \x86 \x87",
         true},
        {"fi fl ff ffi office affluent fjord AV To Ty Wa LT P. F, y. r,", true},
        {"nem\xA0t\xF6rhet\xF5\xA0sz\xF3k\xF6z\xF6k\xA0k\xF6z\xF6tt\xA0\xE1ll\xF3\xA0szavak\xA0sora\xA0"
         "ami\xA0hossz\xFA",
         false},
        {"Hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3hossz\xFAsz\xF3 v\xE9ge", false},
        {"El\xADv\xE1laszt\xE1s \xE9s\tt\xE1\x62ul\xE1tor, vez\xE9rl\xF5\x01karakter \xE9s \x7F t\xF6rl\xE9s.", false},
        {"Sok" + std::string(100, ' ') + "sz\xF3k\xF6z egym\xE1s ut\xE1n.", false},
    };
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += static_cast<char>(b);
        if (b % 7 == 0)
            all += ' ';
    }
    lines.push_back({all, false});

    std::mt19937 random(77);
    static const char* const words[] = {"a",     "az",  "\xE9s",       "hogy", "nem",   "titkos",   "kulcs",
                                        "\xE1t", "ABC", "Vigen\xE8re", "1999", "3,5",   "(z\xE1r)", "\x84x\x94",
                                        "-12",   "x-y", "\xF5r\xFCl",  "50%",  "f\xFA", "$3",       "1.000"};
    for (const std::size_t length : {std::size_t{9000}, std::size_t{4096 * 2 + 5}}) {
        std::string line;
        while (line.size() < length) {
            line += words[random() % std::size(words)];
            line += random() % 9 == 0 ? "  " : " ";
        }
        lines.push_back({line, true});
    }
    // A word across the first shaped run's border, and one wider than any area at its end.
    lines.push_back({std::string(300, 'x') + " " + std::string(4090, 'a') + " " + std::string(20, 'b') + " c", false});
    std::string across;
    while (across.size() < 4080)
        across += "sz\xF3 ";
    lines.push_back({across + "hat\xE1ron\xE1tny\xFAl\xF3 sz\xF3", true});
    return lines;
}

QFont fontOf(const char* family, int pixels, bool italic) {
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

} // namespace

TEST(LineBreakRules, BreakWhereTheToolkitBreaksEveryShortRunOfCharacters) {
    const std::vector<unsigned char> bytes = printableBytes();
    // Every run of up to three printable characters...
    std::vector<unsigned char> line(3);
    for (const unsigned char a : bytes) {
        for (const unsigned char b : bytes) {
            for (const unsigned char c : bytes) {
                line = {a, b, c};
                ASSERT_EQ(ourBreaks(line), toolkitBreaks(line)) << shown(line);
            }
            line = {a, b};
            ASSERT_EQ(ourBreaks(line), toolkitBreaks(line)) << shown(line);
        }
    }
    // ...and longer ones, where a number sequence can end far from where it began.
    std::mt19937 random(1250);
    const std::string likely = " 0123456789.,:;/-+$%()[]{}\"'\x84\x94\xA0\xB0\x80 ab";
    for (int n = 0; n < 100'000; ++n) {
        line.resize(4 + random() % 28);
        for (unsigned char& b : line)
            b = random() % 2 ? static_cast<unsigned char>(likely[random() % likely.size()])
                             : bytes[random() % bytes.size()];
        ASSERT_EQ(ourBreaks(line), toolkitBreaks(line)) << shown(line);
    }
}

TEST(LineBreakRules, LeaveControlsAndTheSoftHyphenToTheToolkit) {
    for (const unsigned char b : {0x01, 0x09, 0x0C, 0x1F, 0x7F, 0x81, 0x98, 0xAD})
        EXPECT_FALSE(hasLineBreakClass(b)) << int(b);
    for (const int b : {0x20, int{'a'}, int{'0'}, 0x84, 0xA0, 0xFF})
        EXPECT_TRUE(hasLineBreakClass(static_cast<unsigned char>(b))) << b;
}

// The windows' text areas use "Book Antiqua" (P052 here) italic at 13 pixels; the others are fonts
// with kerning, with ligatures and with fixed widths.
struct WrapCase {
    const char* family;
    int pixels;
    bool italic;
    bool takesEveryPlainLine; // no ligature, so every line of printable characters is ours
};

class WordWrapFollowsTheToolkit : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WordWrapFollowsTheToolkit, AtEveryWidth) {
    const WrapCase& wrapCase = GetParam();
    WrapSettings settings;
    settings.font = fontOf(wrapCase.family, wrapCase.pixels, wrapCase.italic);
    settings.option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const std::vector<HardLine> lines = variedHardLines();
    for (const qreal width : {30.0, 61.0, 119.5, 268.0, 600.0}) {
        settings.lineWidth = width;
        std::optional<WordWrap> ours = WordWrap::forSettings(settings);
        ASSERT_TRUE(ours.has_value()) << "width " << width;
        ToolkitWrap toolkit(settings);
        int wrapped = 0;
        for (const HardLine& line : lines) {
            const QString text = cp1250ToQString(line.text);
            std::vector<qsizetype> expected;
            toolkit.lineStarts(text, expected);
            std::vector<qsizetype> starts = {-1};
            std::string bytes(line.text.size(), '\0');
            if (!ours->lineStarts(text, reinterpret_cast<unsigned char*>(bytes.data()), starts)) {
                EXPECT_EQ(starts, std::vector<qsizetype>{-1}) << "left as it was";
                EXPECT_FALSE(wrapCase.takesEveryPlainLine && line.plain && width >= 268)
                    << "width " << width << ": " << line.text.substr(0, 60);
                continue;
            }
            starts.erase(starts.begin());
            EXPECT_EQ(starts, expected) << "width " << width << ": " << line.text.substr(0, 60);
            EXPECT_EQ(bytes, line.text);
            wrapped += starts.size() > 1 ? 1 : 0;
        }
        if (width >= 100) {
            EXPECT_GE(wrapped, 3) << "width " << width;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, WordWrapFollowsTheToolkit,
                         ::testing::Values(WrapCase{"Book Antiqua", 13, true, true},
                                           WrapCase{"Book Antiqua", 13, false, false},
                                           WrapCase{"Liberation Sans", 11, false, true},
                                           WrapCase{"DejaVu Sans", 12, false, false},
                                           WrapCase{"Liberation Mono", 13, false, true}));

TEST(WordWrap, LeavesToTheToolkitTheSettingsItCannotFollow) {
    WrapSettings settings;
    settings.font = fontOf("Book Antiqua", 13, true);
    settings.option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    settings.lineWidth = 276;
    EXPECT_TRUE(WordWrap::forSettings(settings).has_value());

    WrapSettings noWrap = settings;
    noWrap.option.setWrapMode(QTextOption::NoWrap);
    WrapSettings shownSpaces = settings;
    shownSpaces.option.setFlags(QTextOption::ShowTabsAndSpaces);
    WrapSettings rightToLeft = settings;
    rightToLeft.option.setTextDirection(Qt::RightToLeft);
    WrapSettings capitals = settings;
    capitals.font.setCapitalization(QFont::SmallCaps);
    WrapSettings noWidth = settings;
    noWidth.lineWidth = 0;
    for (const WrapSettings& other : {noWrap, shownSpaces, rightToLeft, capitals, noWidth})
        EXPECT_FALSE(WordWrap::forSettings(other).has_value());
}
