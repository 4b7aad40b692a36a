// The cipher as the analysis sees it, checked against the ring step of the core for every plain
// letter and every key letter of both rings and both key origins.
#include "analysis/Folding.h"
#include "analysis/ColumnKey.h"
#include "core/Betusor.h"
#include "core/Vigenere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct RingCase {
    const char* name;
    const Ring& (*ring)();
    bool fromZero;
};

const RingCase kRings[] = {
    {"HungarianFromOne", Ring::hungarian, false},
    {"HungarianFromZero", Ring::hungarian, true},
    {"EnglishFromOne", Ring::english, false},
    {"EnglishFromZero", Ring::english, true},
};

void PrintTo(const RingCase& c, std::ostream* out) {
    *out << c.name;
}

class Folding : public ::testing::TestWithParam<RingCase> {
protected:
    CipherSettings settings() const { return {&GetParam().ring(), GetParam().fromZero}; }
};

TEST_P(Folding, CipherLetterFoldsToPlainLetterPlusBAndItsCaseFollowsFromA) {
    const CipherSettings s = settings();
    const FoldedRing folded(s);
    const int n = folded.letters();
    ASSERT_EQ(n * 2, s.ring->size());
    for (const char key : s.ring->letters()) {
        const int shift = folded.shiftOf(key);
        const int b = shift % n;
        const int a = shift / n;
        for (const char plain : s.ring->letters()) {
            const char cipher = ringStep(s, plain, key, +1);
            const int p = folded.indexOf(plain);
            const int c = folded.indexOf(cipher);
            ASSERT_EQ(folded.foldedOf(c), (folded.foldedOf(p) + b) % n) << plain << " with key " << key;
            ASSERT_EQ(FoldedRing::plainSmall(folded.smallOf(c), folded.foldedOf(c), b, a), folded.smallOf(p))
                << plain << " with key " << key;
        }
    }
}

TEST_P(Folding, KeyLetterOfBAndAShiftsByNTimesAPlusB) {
    const CipherSettings s = settings();
    const FoldedRing folded(s);
    const int n = folded.letters();
    std::vector<ColumnChoice> everyChoice;
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < n; ++b) {
            const char key = folded.keyLetter(b, a);
            ASSERT_TRUE(s.ring->contains(key));
            EXPECT_EQ(folded.shiftOf(key), n * a + b);
            // The shift as the core applies it, seen on the first letter of the ring.
            const char first = s.ring->letters()[0];
            EXPECT_EQ(folded.indexOf(ringStep(s, first, key, +1)), n * a + b) << "b " << b << " a " << a;
            everyChoice.push_back({b, a});
        }
    }
    // The key of all 2n choices uses every ring letter once, and reads back as the same choices.
    const std::string key = keyFromColumns(folded, everyChoice);
    std::string sortedKey = key;
    std::string sortedRing(s.ring->letters());
    std::sort(sortedKey.begin(), sortedKey.end());
    std::sort(sortedRing.begin(), sortedRing.end());
    EXPECT_EQ(sortedKey, sortedRing);
    const std::vector<ColumnChoice> back = columnsOfKey(folded, key);
    ASSERT_EQ(back.size(), everyChoice.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].shift, everyChoice[i].shift);
        EXPECT_EQ(back[i].caseBit, everyChoice[i].caseBit);
    }
}

TEST_P(Folding, KeyBytesOutsideTheRingShiftAsPositionZero) {
    const CipherSettings s = settings();
    const FoldedRing folded(s);
    for (const char key : {'1', ' ', '\xE4' /* ä */, '\0'}) {
        if (s.ring->contains(key)) {
            continue;
        }
        const int shift = folded.shiftOf(key);
        EXPECT_EQ(shift, GetParam().fromZero ? s.ring->size() - 1 : 0);
        const char first = s.ring->letters()[0];
        EXPECT_EQ(ringStep(s, first, key, +1),
                  ringStep(s, first, folded.keyLetter(shift % folded.letters(), shift / folded.letters()), +1));
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, Folding, ::testing::ValuesIn(kRings),
                         [](const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });

} // namespace
