#include "core/CipherStep.h"

#include "core/MemoryLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TransformCase {
    const char* name;
    bool hungarian;
    bool fromZero;
    int irany;
    const char* key;  // Windows-1250
    const char* text; // Windows-1250, CR LF between lines
};

// Accents, both cases, spaces, digits, punctuation, empty lines, a line that ends the text without a
// break; keys with characters outside the ring (a space, a digit, an accent in the English ring).
const TransformCase kTransformCases[] = {
    {"HungarianFromOneEncode", true, false, +1, "K\xF6rte",
     "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n\r\nZz 42, \xD6\xD5!\r\nvege"},
    {"HungarianFromOneDecode", true, false, -1, "K\xF6rte",
     "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n\r\nZz 42, \xD6\xD5!\r\nvege"},
    {"HungarianFromZeroEncode", true, true, +1, "a b1", "Aa Zz\r\nz\xE1 \xDB\xFB.\r\n"},
    {"HungarianFromZeroDecode", true, true, -1, "a b1", "Aa Zz\r\nz\xE1 \xDB\xFB.\r\n"},
    {"EnglishFromOneEncode", false, false, +1, "Key\xE9!", "Attack at dawn, \xE1rv\xEDz!\r\nZz yz\r\n\r\n9"},
    {"EnglishFromOneDecode", false, false, -1, "Key\xE9!", "Attack at dawn, \xE1rv\xEDz!\r\nZz yz\r\n\r\n9"},
    {"EnglishFromZeroEncode", false, true, +1, "zA 7", "The quick brown fox.\r\nJUMPS over\r\nz"},
    {"EnglishFromZeroDecode", false, true, -1, "zA 7", "The quick brown fox.\r\nJUMPS over\r\nz"},
    {"KeyOnlyOutsideTheRing", true, true, +1, " 1.", "Abc \xE1\r\nxyz"},
};

class StepAgainstTransform : public ::testing::TestWithParam<TransformCase> {};

// Every character's step gives the transform's own byte at the same place, and the numbers it tells
// lead to that byte.
TEST_P(StepAgainstTransform, EveryStepGivesTheTransformsByte) {
    const TransformCase& c = GetParam();
    const CipherSettings settings{c.hungarian ? &Ring::hungarian() : &Ring::english(), c.fromZero};
    const Ring& ring = *settings.ring;
    MemoryLines input(c.text);
    MemoryLines output;
    SzovegKodol(input, c.key, c.irany, output, settings);
    const StepText in(input.text());
    const StepText out(output.text());
    ASSERT_EQ(in.characters(), out.characters());
    ASSERT_GT(in.characters(), 0u);
    for (std::size_t i = 0; i < in.characters(); ++i) {
        const CipherStep step = describeStep(settings, in.character(i), StepText::keyFor(c.key, i), c.irany);
        ASSERT_EQ(step.result, out.character(i)) << "character " << i;
        ASSERT_EQ(in.lineOf(i), out.lineOf(i));
        if (!step.inRing) {
            EXPECT_EQ(step.result, step.text);
            continue;
        }
        EXPECT_EQ(ring.letterAt(step.textPosition), step.text);
        EXPECT_EQ(step.shift, ring.position(step.key) - (c.fromZero ? 1 : 0));
        EXPECT_EQ(step.sum, step.textPosition + c.irany * step.shift);
        const int32_t n = ring.size();
        EXPECT_EQ(step.resultPosition, ((step.sum - 1) % n + n) % n + 1) << "character " << i;
        EXPECT_EQ(ring.letterAt(step.resultPosition), step.result);
    }
}

INSTANTIATE_TEST_SUITE_P(CipherStep, StepAgainstTransform, ::testing::ValuesIn(kTransformCases),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

// Going round the ring and crossing between capitals and small letters are told apart.
TEST(CipherStep, RoundTheRingAndCaseChange) {
    const CipherSettings hungarian{&Ring::hungarian(), false};
    struct Case {
        char c;
        char k;
        int irany;
        char result;
        bool wentRound;
        bool caseChanged;
    } cases[] = {
        {'Z', 'A', +1, 'a', false, true},  // past the last capital into the small letters
        {'z', 'A', +1, 'A', true, true},   // past the ring's end, back to the capitals
        {'A', 'A', -1, 'z', true, true},   // backward before the first capital
        {'a', 'A', -1, 'Z', false, true},  // backward from the small letters into the capitals
        {'b', 'A', +1, 'c', false, false}, // an ordinary step
        {'A', 'z', +1, 'A', true, false},  // a whole turn
    };
    for (const Case& c : cases) {
        const CipherStep step = describeStep(hungarian, c.c, c.k, c.irany);
        EXPECT_EQ(step.result, c.result) << c.c << c.k;
        EXPECT_EQ(step.wentRound(), c.wentRound) << c.c << c.k;
        EXPECT_EQ(step.caseChanged(), c.caseChanged) << c.c << c.k;
    }
    const CipherStep outside = describeStep(hungarian, ' ', 'A', +1);
    EXPECT_FALSE(outside.inRing);
    EXPECT_FALSE(outside.wentRound());
    EXPECT_FALSE(outside.caseChanged());
    EXPECT_THROW(describeStep(hungarian, 'a', 'A', 0), TransformError);
}

// A strip cell as text: the character, or "|" for a line break; with its number.
std::string stripOf(const StepText& text, std::size_t index, std::size_t before, std::size_t after) {
    std::string shown;
    for (const StepText::Cell& cell : text.around(index, before, after)) {
        shown += cell.lineBreak ? '|' : cell.byte;
        shown += std::to_string(cell.index);
    }
    return shown;
}

TEST(StepText, NumbersCharactersAcrossLineBreaks) {
    // Lines "ab", "", "c", "de" with CR LF, a lone LF and a final CR LF.
    const StepText text("ab\r\n\r\nc\nde\r\n");
    EXPECT_EQ(text.characters(), 5u);
    const char expected[] = "abcde";
    const std::size_t lines[] = {0, 0, 2, 3, 3};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(text.character(i), expected[i]);
        EXPECT_EQ(text.lineOf(i), lines[i]) << i;
    }
    // Line breaks take no number: the key runs on across them.
    EXPECT_EQ(StepText::keyFor("XYZ", 3), 'X');

    EXPECT_EQ(stripOf(text, 2, 10, 10), "a0b1|2|2c2|3d3e4|5");
    EXPECT_EQ(stripOf(text, 2, 1, 1), "|2c2|3");
    EXPECT_EQ(stripOf(text, 0, 3, 2), "a0b1|2");
    EXPECT_EQ(stripOf(text, 4, 0, 0), "e4");
    EXPECT_TRUE(text.around(5, 1, 1).empty());
}

TEST(StepText, EmptyTextAndTextWithoutBreaks) {
    EXPECT_EQ(StepText("").characters(), 0u);
    EXPECT_EQ(StepText("\r\n\r\n").characters(), 0u);
    const StepText one("xyz");
    EXPECT_EQ(one.characters(), 3u);
    EXPECT_EQ(one.lineOf(2), 0u);
    EXPECT_EQ(stripOf(one, 1, 5, 5), "x0y1z2");
}

} // namespace
