#include "explain/ColumnTexts.h"
#include "explain/LengthTexts.h"
#include "explain/Numbers.h"
#include "explain/RecoveryHeadline.h"
#include "explain/ResultLesson.h"

#include "analysis/ChoiceReasons.h"
#include "core/Cp1250.h"
#include "tests/common/Prose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const CipherSettings kHungarian{&Ring::hungarian(), false};
const CipherSettings kEnglish{&Ring::english(), false};

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// A text analysed as the key-recovery view analyses it: its statistics, its recovery, its first lines.
struct Analysed {
    std::unique_ptr<CipherStatistics> stats;
    Recovery recovery;
    std::vector<std::string> previewLines;
};

Analysed analysed(const LineList& lines, const CipherSettings& settings) {
    Analysed result{std::make_unique<CipherStatistics>(settings), {}, {}};
    result.stats->addLines(lines);
    for (int i = 0; i < lines.count() && i < 12; ++i)
        result.previewLines.push_back(lines.line(i));
    result.recovery = recoverKey(*result.stats);
    return result;
}

Analysed encrypted(std::string_view plain, std::string_view key, const CipherSettings& settings) {
    return analysed(transformed(plain, key, +1, settings), settings);
}

TEST(RecoveryTexts, TooFewLettersAreCountedInTheSentence) {
    EXPECT_EQ(tooFewLettersHeadline(kHungarian, 6), "Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve: csak 6 "
                                                    "betű van benne; a kulcsfejtéshez legalább 20 kell.");
    EXPECT_EQ(tooFewLettersHeadline({&Ring::english(), true}, 0),
              "Inputszöveg, angol ábécé, „Nullától-e?” bejelölve: nincs benne betű; a kulcsfejtéshez legalább 20 "
              "kell.");
    EXPECT_EQ(busyHeadline(kEnglish), "Inputszöveg, angol ábécé, „Nullától-e?” nincs bejelölve: elemzés folyamatban…");
}

// The letter counts' key: said in the headline, no lesson, no warning on a long enough ciphertext.
TEST(RecoveryTexts, KeyOfTheLetterCountsIsSaidPlainly) {
    for (const CipherSettings& settings : {kHungarian, kEnglish}) {
        SCOPED_TRACE(settings.ring->size());
        const Analysed a = encrypted(proseExcerpt(*settings.ring, 0, 3000), "Titok", settings);
        ASSERT_EQ(a.recovery.method, KeyMethod::LetterCounts);
        ASSERT_EQ(a.recovery.chosen.key, "Titok");
        EXPECT_EQ(recoveryHeadline(*a.stats, a.recovery),
                  "Inputszöveg, " + std::string(settings.ring == &Ring::hungarian() ? "magyar" : "angol") +
                      " ábécé, „Nullától-e?” nincs bejelölve: " + hungarianCount(a.stats->letters()) +
                      " betű. Javasolt kulcshossz: 5, a legjobb kulcs: „Titok”.");
        EXPECT_TRUE(contains(hungarianCount(a.stats->letters()), "\u00a0")) << "3000 letters are grouped";
        EXPECT_EQ(recoveryHeadlineTip(a.recovery, a.previewLines, settings), "A kulcsot egyedül a betűszámlálás adta.");
        EXPECT_TRUE(recoveryWarnings(*a.stats, a.recovery).empty());
    }
}

// Reading words changed the counts' key: the headline says how many steps, the lesson shows each
// with both keys' text, and the few letters per key letter are said to be the words' business.
TEST(RecoveryTexts, KeyOfTheWordsTellsEachStep) {
    const std::string plain = "Holnap reggel kor\xE1n indulunk a t\xF3hoz.\r\n";
    const Analysed a = encrypted(plain, "Titkos", kHungarian);
    const Recovery& recovery = a.recovery;
    ASSERT_EQ(recovery.method, KeyMethod::Words);
    ASSERT_EQ(recovery.chosen.key, "Titkos");
    ASSERT_FALSE(recovery.steps.empty());
    const std::string headline = recoveryHeadline(*a.stats, recovery);
    EXPECT_EQ(headline, "Inputszöveg, magyar ábécé, „Nullától-e?” nincs bejelölve: 31 betű. Javasolt kulcshossz: " +
                            std::to_string(recovery.lengths.suggested) +
                            ", a legjobb kulcs: „Titkos”. A betűszámlálás kulcsát („" +
                            cp1250ToUtf8(recovery.countsKey) + "”) a szavak olvasása " +
                            std::to_string(recovery.steps.size()) + " lépésben javította.");

    const std::string wordsKey = "A szavak kulcsa: „Titkos”, vele a szöveg: „Holnap reggel korán indulunk a tóhoz.”";
    EXPECT_EQ(wordsKeyLine(recovery, a.previewLines, kHungarian), wordsKey);
    const std::string countsKey = countsKeyLine(recovery, a.previewLines, kHungarian);
    EXPECT_EQ(countsKey, "A betűszámlálás kulcsa: „" + cp1250ToUtf8(recovery.countsKey) + "”, vele a szöveg: „" +
                             decodedPreview(a.previewLines, kHungarian, recovery.countsKey) + "”");
    EXPECT_EQ(lessonLead(recovery, a.previewLines, kHungarian),
              countsKey + "\n" + wordsKey + "\nA szavak olvasása így javított a betűszámlálás kulcsán:");

    std::string lesson = countsKey;
    for (std::size_t i = 0; i < recovery.steps.size(); ++i) {
        const KeyStep& step = recovery.steps[i];
        const std::string sentence = keyStepSentence(i, step);
        EXPECT_EQ(sentence, std::to_string(i + 1) + ". lépés: a " + std::to_string(step.position + 1) +
                                ". kulcsbetű „" + cp1250ToUtf8(std::string(1, step.from)) + "” helyett „" +
                                cp1250ToUtf8(std::string(1, step.to)) + "”, a szöveg " +
                                hungarianDecimal(step.gain, 1) + " egységgel jobban olvasható.");
        lesson += "\n" + sentence;
    }
    lesson += "\n" + wordsKey +
              "\nEgy egység: a dekódolt szöveg valószínűségének természetes logaritmusa eggyel nő.\n"
              "2,3 egységgel a szöveg tízszer, 4,6 egységgel százszor valószínűbb.";
    EXPECT_EQ(recoveryHeadlineTip(recovery, a.previewLines, kHungarian), lesson);

    const std::vector<std::string> warnings = recoveryWarnings(*a.stats, recovery);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front(), "Kulcsbetűnként csak 5 betű jut: ennyiből a betűgyakoriság nem dönt, a kulcsot a "
                                "szavak olvasása adta.");
}

TEST(RecoveryTexts, AKeyStepIsWrittenWithItsLettersAndGain) {
    const KeyStep step{2, '\xF5', 'b', 4.25, "ab\xF5"};
    EXPECT_EQ(keyStepSentence(0, step), "1. lépés: a 3. kulcsbetű „ő” helyett „b”, a szöveg 4,3 egységgel jobban "
                                        "olvasható.");
    const KeyStepRowText row = keyStepRow(step);
    EXPECT_EQ(row.position, "3.");
    EXPECT_EQ(row.from, "„ő”");
    EXPECT_EQ(row.to, "„b”");
    EXPECT_EQ(row.gain, "4,3");
}

// The counts' key over few letters is uncertain; a suggestion at the range's end may be short of
// the key; a length whose columns look random makes the key unreliable.
TEST(RecoveryTexts, WarningsSayWhatMakesTheKeyDoubtful) {
    // 18 key letters leave each fewer than 20 letters: uncertain where the counts gave the key, the
    // words' business where reading words did.
    const Analysed a = encrypted(proseExcerpt(Ring::hungarian(), 0, 300), "Titok", kHungarian);
    Recovery few = recoverKey(*a.stats, a.recovery.lengths, 18);
    const std::string perColumn = "Kulcsbetűnként csak " + hungarianCount(a.stats->letters() / 18) + " betű jut: ";
    for (const KeyMethod method : {KeyMethod::LetterCounts, KeyMethod::Words}) {
        few.method = method;
        const std::vector<std::string> fewWarnings = recoveryWarnings(*a.stats, few);
        ASSERT_FALSE(fewWarnings.empty());
        EXPECT_EQ(fewWarnings.front(),
                  perColumn + (method == KeyMethod::Words
                                   ? "ennyiből a betűgyakoriság nem dönt, a kulcsot a szavak olvasása adta."
                                   : "ez kevés, a kulcs bizonytalan."));
    }

    const Analysed b = encrypted(proseExcerpt(Ring::hungarian(), 0, 1000), "Titok", kHungarian);
    KeyLengthReport atTheEnd = b.recovery.lengths;
    const int last = static_cast<int>(atTheEnd.rows.size());
    atTheEnd.suggested = last;
    const Recovery endRecovery = recoverKey(*b.stats, atTheEnd, last);
    const std::vector<std::string> endWarnings = recoveryWarnings(*b.stats, endRecovery);
    EXPECT_NE(std::find(endWarnings.begin(), endWarnings.end(),
                        "A javasolt kulcshossz a vizsgált tartomány (1–" + std::to_string(last) +
                            ") végén van: a kulcs hosszabb is lehet."),
              endWarnings.end());

    const Recovery wrongLength = recoverKey(*b.stats, b.recovery.lengths, 7);
    const std::vector<std::string> randomWarnings = recoveryWarnings(*b.stats, wrongLength);
    ASSERT_FALSE(randomWarnings.empty());
    EXPECT_EQ(randomWarnings.back(), "Az oszlopok egyezési indexe közel van a véletlen betűkéhez: talán más ábécével "
                                     "vagy a „Nullától-e?” másik állásával készült a szöveg, és a kulcs nem "
                                     "megbízható.");
}

// A text that was never encrypted is said to read as the language already, in both languages.
TEST(RecoveryTexts, APlainTextIsSaidNotToLookEncrypted) {
    for (const CipherSettings& settings : {kHungarian, kEnglish}) {
        SCOPED_TRACE(settings.ring->size());
        const Analysed a = analysed(MemoryLines(proseExcerpt(*settings.ring, 500, 3000)), settings);
        const PlainTextCheck check = checkPlainText(*a.stats, a.recovery);
        ASSERT_TRUE(check.looksPlain);
        const std::vector<std::string> warnings = recoveryWarnings(*a.stats, a.recovery);
        ASSERT_FALSE(warnings.empty());
        EXPECT_EQ(warnings.front(), "A szöveg nem látszik titkosítottnak: visszafejtés nélkül is annyira hasonlít a "
                                    "nyelvre (pontszám: " +
                                        hungarianDecimal(check.asItStands, 3) + "), mint a legjobb kulccsal (" +
                                        hungarianDecimal(check.bestKey, 3) + "). A „" + cp1250ToUtf8(check.zeroKey) +
                                        "” kulcs semmit sem tol el.");
        EXPECT_TRUE(contains(warnings.front(), "(pontszám: \u2212")) << "a score is negative";
    }
    const Analysed cipher = encrypted(proseExcerpt(Ring::hungarian(), 500, 3000), "Titok", kHungarian);
    for (const std::string& warning : recoveryWarnings(*cipher.stats, cipher.recovery))
        EXPECT_FALSE(contains(warning, "nem látszik titkosítottnak")) << warning;
}

KeyLengthReport threeLengths() {
    KeyLengthReport report;
    report.rows = {{1, 0.0421, 0, 0, "a", -3.5}, {2, 0.0655, 0, 0, "ab", -2.34567}, {3, 0.043, 0, 0, "abc", -2.9}};
    report.kasiski.factorCounts = {0, 0, 1234, 7};
    report.languageCoincidence = 0.0652;
    report.randomCoincidence = 1.0 / 35;
    report.suggested = 2;
    return report;
}

TEST(LengthTexts, SuggestionAndChartsAreWrittenFromTheReport) {
    KeyLengthReport report = threeLengths();
    EXPECT_EQ(suggestionText(report),
              "Javasolt: 2. Nem mindig a legmagasabb sáv: a javaslat a legrövidebb kulcshossz, amelynek kulcsával "
              "visszafejtve a szöveg a legjobban hasonlít a nyelvre (pontszám: −2,346).");
    report.friedman = 2.04;
    EXPECT_TRUE(contains(suggestionText(report),
                         "(pontszám: −2,346). A Friedman-becslés (a teljes szöveg egyezési indexéből számolt "
                         "kulcshossz): 2,0."));

    const BarChartText coincidence = coincidenceChart(report, 3);
    EXPECT_EQ(coincidence.caption, "Az oszlopok egyezési indexe kulcshosszanként");
    EXPECT_EQ(coincidence.barsName, "egyezési index");
    EXPECT_EQ(coincidence.highlightedName, "a választott kulcshossz: 3");
    EXPECT_EQ(coincidence.labels, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(coincidence.tips[1], "Kulcshossz 2: egyezési index 0,066, a legjobb kulcs pontszáma −2,346");
    EXPECT_EQ(coincidence.lineNames,
              (std::vector<std::string>{"a nyelv egyezési indexe", "véletlen betűk egyezési indexe"}));
    EXPECT_EQ(coincidence.lineValues, (std::vector<double>{0.0652, 1.0 / 35}));

    const BarChartText kasiski = kasiskiChart(report, 2);
    EXPECT_EQ(kasiski.caption, "Hány ismétlődés távolságát osztja a kulcshossz");
    EXPECT_EQ(kasiski.labels, (std::vector<std::string>{"2", "3"})) << "every distance is a multiple of 1";
    EXPECT_EQ(kasiski.tips[0], "Kulcshossz 2: 1\u00a0234 ismétlődés távolságát osztja");
    EXPECT_TRUE(kasiski.lineNames.empty());

    const KasiskiRowText row = kasiskiRow({"AB\xD5", 0, 1233}, 20);
    EXPECT_EQ(row.sequence, "ABŐ");
    EXPECT_EQ(row.places, "1, 1\u00a0234");
    EXPECT_EQ(row.distance, "1\u00a0233");
    EXPECT_EQ(row.factors, "3, 9");
    EXPECT_EQ(printedChosenLength(2, "Javasolt: 2."), "A választott kulcshossz: 2. Javasolt: 2.");
}

TEST(ColumnTexts, ReasonsSayWhyTheKeyLetterIsNotTheTallestBar) {
    const FoldedRing ring(kHungarian);
    // b = 8 is "I" among capitals, "i" among small letters; the votes favour small letters (a = 1).
    ColumnReason reason{8, -2.1, -2.4567, {3, 1234}};
    EXPECT_EQ(columnReasonText(ring, {8, 1}, reason), "") << "the best fit with the case vote needs no word";
    EXPECT_EQ(columnReasonText(ring, {2, 1}, reason),
              "Nem a legmagasabb sáv betűje („" + cp1250ToUtf8(std::string(1, ring.keyLetter(8, 1))) +
                  "”): a teljes kulcs pontszáma ezzel a kulcsbetűvel −2,100, azzal csak −2,457. A pontszám a "
                  "visszafejtett szöveg betűkapcsolatait és kis- és nagybetűit is nézi, nem csak az oszlop betűinek "
                  "gyakoriságát.");
    reason.score = -3;
    EXPECT_EQ(columnReasonText(ring, {2, 1}, reason),
              "Nem a legmagasabb sáv betűje („" + cp1250ToUtf8(std::string(1, ring.keyLetter(8, 1))) +
                  "”), és azzal a teljes kulcs pontszáma is jobb volna: −2,457, ezzel a kulcsbetűvel csak −3,000.");
    EXPECT_EQ(columnReasonText(ring, {8, 0}, reason),
              "A „felcseréli” nem a kis- és nagybetűk szavazása szerint áll: felcserélve az oszlop 1\u00a0234 "
              "betűjéből lesz kisbetű, anélkül 3 betűjéből; a folyó szöveg többnyire kisbetűs.");
    const std::string both = columnReasonText(ring, {2, 0}, reason);
    EXPECT_TRUE(contains(both, "−3,000. A „felcseréli” nem")) << both;
}

TEST(ColumnTexts, ShiftsAreCountedOnTheWholeRingAsTheGuideCountsThem) {
    const FoldedRing fromOne(kHungarian);
    const FoldedRing fromZero(CipherSettings{&Ring::english(), true});
    EXPECT_EQ(ringShift(fromOne, {0, 0}), 70) << "the last letter shifts by the ring's size";
    EXPECT_EQ(ringShift(fromOne, {3, 1}), 38);
    EXPECT_EQ(ringShift(fromZero, {0, 0}), 0);
    EXPECT_EQ(ringShift(fromZero, {3, 1}), 29);
    EXPECT_EQ(shiftText(20, 'T'), "20 (T)");
    EXPECT_EQ(keyLetterName(3, '\xF5'), "3. kulcsbetű: ő");
    const std::vector<std::string> fit = keyLetterFitTips(fromZero, std::vector<double>(26, 12.345), 1);
    ASSERT_EQ(fit.size(), 26u);
    EXPECT_EQ(fit[3], "„" + cp1250ToUtf8(std::string(1, fromZero.keyLetter(3, 1))) +
                          "” (eltolás 29): khi-négyzet 12,3; minél kisebb, annál jobban illik");
    std::vector<uint64_t> histogram(35, 0);
    histogram[1] = 1500;
    const std::vector<std::string> letters = columnLetterTips(fromOne, histogram, std::vector<double>(35, 2.25));
    ASSERT_EQ(letters.size(), 35u);
    EXPECT_EQ(letters[1], "„Á”: 1\u00a0500 az oszlopban, a nyelv szerint 2,3 várható");
    const ColumnLabels labels = columnLabels(12);
    EXPECT_EQ(labels.position, "12.");
    EXPECT_EQ(labels.caseSwapName, "12. kulcsbetű felcseréli a kis- és nagybetűt");
    EXPECT_EQ(printedColumnLine(2, "i", "9 (i)", true), "2. oszlop: kulcsbetű „i”, eltolás 9 (i), felcseréli a kis- és "
                                                        "nagybetűt");
}

TEST(ResultTexts, PreviewScoreAndCandidates) {
    const std::vector<std::string> lines{std::string(70, '\xF5'), "second"};
    const std::string preview = decodedPreview(lines, kHungarian, "A");
    // "A" shifts by one: decoded, each "ő" reads "ö".
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "ö";
    EXPECT_EQ(preview, sixty + "…") << "cut at sixty characters, not bytes";
    EXPECT_EQ(decodedPreview({}, kHungarian, "A"), "");
    EXPECT_EQ(scoreText(-1.23456), "pontszám: −1,235");
    const CandidateRowText row = candidateRow({"Tit\xF5k", -2.5});
    EXPECT_EQ(row.key, "Titők");
    EXPECT_EQ(row.length, "5");
    EXPECT_EQ(row.score, "−2,500");
    EXPECT_EQ(printedKeyLine("Titők", "pontszám: −2,500"), "Kulcs: „Titők”, pontszám: −2,500");
    EXPECT_EQ(printedKeyLine("", ""), "Kulcs: „”");
}

} // namespace
