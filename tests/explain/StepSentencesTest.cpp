#include "explain/StepSentences.h"

#include "core/Betusor.h"

#include <gtest/gtest.h>

namespace {

const CipherSettings kHungarian{&Ring::hungarian(), false};
const CipherSettings kEnglishFromZero{&Ring::english(), true};

struct StepCase {
    const char* name;
    CipherSettings settings;
    char text;
    char key;
    int Irany;
    std::size_t index;
    std::size_t line;
    std::size_t keyPlace;
    const char* sentence;
    const char* tableLead;
};

// Both rings, both key origins, encoding and decoding, going round the ring each way, a case change
// each way and none, characters outside the ring as text and as key.
const StepCase kSteps[] = {
    {"CapitalToSmallForward", kHungarian, 'Z', 'A', +1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "„Z” a gyűrű 35. helyén áll. A kulcsbetű („A”) a gyűrű 1. helyén áll, eltolása 1 („Nullától-e?” nincs "
     "bejelölve: a helye). 35 + 1 = 36. Ez a gyűrű 36. helye: „a”.\n\n"
     "Nagybetűből kisbetű lett: a lépés túlment a nagybetűk végén („Z”, 35. hely), ahol a kisbetűk kezdődnek.",
     "Kódoláskor a kulcsbetű („A”) sorában a szöveg betűje („Z”) alatt áll az eredmény („a”)."},
    {"SmallToCapitalRound", kHungarian, 'z', 'A', +1, 1233, 41, 3,
     "1\u00a0234. karakter (42. sor), a kulcs 3. betűjével.\n\n"
     "„z” a gyűrű 70. helyén áll. A kulcsbetű („A”) a gyűrű 1. helyén áll, eltolása 1 („Nullától-e?” nincs "
     "bejelölve: a helye). 70 + 1 = 71, ami túlmegy a gyűrű végén (70 betű); körbeérve 71 − 70 = 1. Ez a gyűrű 1. "
     "helye: „A”.\n\n"
     "Kisbetűből nagybetű lett: a lépés túlment a gyűrű végén („z”, 70. hely), és elölről, a nagybetűknél "
     "folytatódott.",
     "Kódoláskor a kulcsbetű („A”) sorában a szöveg betűje („z”) alatt áll az eredmény („A”)."},
    {"CapitalToSmallBackwardRound", kHungarian, 'A', 'A', -1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "„A” a gyűrű 1. helyén áll. A kulcsbetű („A”) a gyűrű 1. helyén áll, eltolása 1 („Nullától-e?” nincs "
     "bejelölve: a helye). Dekódoláskor az eltolást levonjuk: 1 − 1 = 0, ami a gyűrű eleje elé esik; körbeérve "
     "0 + 70 = 70. Ez a gyűrű 70. helye: „z”.\n\n"
     "Nagybetűből kisbetű lett: a lépés visszafelé túlment a gyűrű elején, és a végén, a kisbetűk között "
     "folytatódott („z”, 70. hely).",
     "Dekódoláskor a kulcsbetű („A”) sorában megkeressük a titkos betűt („A”); fölötte, a fejlécben áll az "
     "eredmény („z”)."},
    {"SmallStaysSmallBackward", kHungarian, '\xF5', 'A', -1, 4, 0, 5,
     "5. karakter (1. sor), a kulcs 5. betűjével.\n\n"
     "„ő” a gyűrű 56. helyén áll. A kulcsbetű („A”) a gyűrű 1. helyén áll, eltolása 1 („Nullától-e?” nincs "
     "bejelölve: a helye). Dekódoláskor az eltolást levonjuk: 56 − 1 = 55. Ez a gyűrű 55. helye: „ö”.",
     "Dekódoláskor a kulcsbetű („A”) sorában megkeressük a titkos betűt („ő”); fölötte, a fejlécben áll az "
     "eredmény („ö”)."},
    {"SmallToCapitalAtTheSmallsStart", kHungarian, 'a', 'A', -1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "„a” a gyűrű 36. helyén áll. A kulcsbetű („A”) a gyűrű 1. helyén áll, eltolása 1 („Nullától-e?” nincs "
     "bejelölve: a helye). Dekódoláskor az eltolást levonjuk: 36 − 1 = 35. Ez a gyűrű 35. helye: „Z”.\n\n"
     "Kisbetűből nagybetű lett: a lépés visszafelé túlment a kisbetűk elején, és a nagybetűk végére ért („Z”, "
     "35. hely).",
     "Dekódoláskor a kulcsbetű („A”) sorában megkeressük a titkos betűt („a”); fölötte, a fejlécben áll az "
     "eredmény („Z”)."},
    {"EnglishFromZeroRoundWithoutCaseChange", kEnglishFromZero, 'z', 'b', +1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "„z” a gyűrű 52. helyén áll. A kulcsbetű („b”) a gyűrű 28. helyén áll, eltolása 27 („Nullától-e?” "
     "bejelölve: a helye mínusz egy). 52 + 27 = 79, ami túlmegy a gyűrű végén (52 betű); körbeérve 79 − 52 = 27. "
     "Ez a gyűrű 27. helye: „a”.",
     "Kódoláskor a kulcsbetű („b”) sorában a szöveg betűje („z”) alatt áll az eredmény („a”)."},
    {"KeyOutsideTheRingFromZero", kEnglishFromZero, 'c', '1', +1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "„c” a gyűrű 29. helyén áll. A kulcsbetű („1”) nincs a gyűrűn, helye 0, ezért eltolása −1 („Nullától-e?” "
     "bejelölve: a helye mínusz egy). 29 + (−1) = 28. Ez a gyűrű 28. helye: „b”.",
     "A kulcsbetű („1”) nincs a gyűrűn, ezért nincs sora a táblában: eltolása −1. Így a szöveg betűjéből („c”) ez "
     "lesz: „b”."},
    {"SpaceOutsideTheRing", kHungarian, ' ', 'k', +1, 2, 0, 3,
     "3. karakter (1. sor), a kulcs 3. betűjével.\n\n"
     "A szóköz nem betűje a gyűrűnek, ezért változatlanul marad; a kulcsbetűt („k”) mégis elhasználja, a "
     "következő karakter a kulcs következő betűjét kapja.",
     "A szöveg karaktere (a szóköz) nincs a gyűrűn: változatlanul marad."},
    {"ControlCharacterWithAKeyOutsideTheRing", kHungarian, '\t', ' ', +1, 0, 0, 1,
     "1. karakter (1. sor), a kulcs 1. betűjével.\n\n"
     "A 9-es kódú vezérlőkarakter nem betűje a gyűrűnek, ezért változatlanul marad; a kulcsbetűt (a szóköz) mégis "
     "elhasználja, a következő karakter a kulcs következő betűjét kapja.",
     "A kulcsbetű (a szóköz) nincs a gyűrűn, ezért nincs sora a táblában: eltolása 0. A szöveg karaktere (a 9-es "
     "kódú vezérlőkarakter) nincs a gyűrűn: változatlanul marad."},
};

class StepSentences : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepSentences, TellTheStepAndWhereTheTableShowsIt) {
    const StepCase& c = GetParam();
    const CipherStep step = describeStep(c.settings, c.text, c.key, c.Irany);
    EXPECT_EQ(cipherStepSentence(c.index, c.line, c.keyPlace, step, c.settings), c.sentence);
    EXPECT_EQ(tableLead(step, c.settings), c.tableLead);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepSentences, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(StepTexts, HeadlineNamesTheRingTheSwitchAndTheLengthGrouped) {
    EXPECT_EQ(stepsHeadline("Titok", kHungarian, 1234),
              "„Titok” kulccsal, a magyar ábécé 70 betűs gyűrűjén, „Nullától-e?” nincs bejelölve; a szöveg "
              "1\u00a0234 karakter.");
    EXPECT_EQ(stepsHeadline("kx", kEnglishFromZero, 6),
              "„kx” kulccsal, az angol ábécé 52 betűs gyűrűjén, „Nullától-e?” bejelölve; a szöveg 6 karakter.");
    EXPECT_EQ(stepsHeadline("\xD5r", kHungarian, 1),
              "„Őr” kulccsal, a magyar ábécé 70 betűs gyűrűjén, „Nullától-e?” nincs bejelölve; a szöveg 1 karakter.");
    EXPECT_EQ(stepsLength(5019523), "/ 5\u00a0019\u00a0523");
    EXPECT_EQ(nothingToStep(), "Nincs mit léptetni: a lépésekhez szöveg és kulcs kell.");
}

TEST(StepTexts, StripCellsShowSpacesAndControlCharacters) {
    EXPECT_EQ(stripCell(' '), "␣");
    EXPECT_EQ(stripCell('\t'), "·");
    EXPECT_EQ(stripCell('\xF5'), "ő");
    EXPECT_EQ(stripCell('.'), ".");
    EXPECT_EQ(namedCharacter('\x1f'), "a 31-es kódú vezérlőkarakter");
    EXPECT_EQ(namedCharacter('%'), "„%”");
}

TEST(StepTexts, PrintedPlaceSaysTheDirection) {
    EXPECT_EQ(printedPlace("5", "/ 1\u00a0234", false), "Hely: 5 / 1\u00a0234, kódolás.");
    EXPECT_EQ(printedPlace("1", "/ 1", true), "Hely: 1 / 1, dekódolás.");
}

} // namespace
