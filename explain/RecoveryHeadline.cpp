#include "explain/RecoveryHeadline.h"

#include "analysis/ChoiceReasons.h"
#include "analysis/LanguageModel.h"
#include "explain/Fill.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"
#include "explain/ResultLesson.h"

std::string analysedText(const CipherSettings& settings) {
    return fill("Inputszöveg, %1, „Nullától-e?” %2",
                {languageOf(*settings.ring) == Language::English ? "angol ábécé" : "magyar ábécé",
                 settings.fromZero ? "bejelölve" : "nincs bejelölve"});
}

std::string busyHeadline(const CipherSettings& settings) {
    return analysedText(settings) + ": elemzés folyamatban…";
}

std::string tooFewLettersHeadline(const CipherSettings& settings, uint64_t letters) {
    const std::string count =
        letters == 0 ? "nincs benne betű" : fill("csak %1 betű van benne", {hungarianCount(letters)});
    return fill("%1: %2; a kulcsfejtéshez legalább %3 kell.",
                {analysedText(settings), count, std::to_string(MinimumLetters)});
}

std::string recoveryHeadline(const CipherStatistics& stats, const Recovery& recovery) {
    std::string headline = fill("%1: %2 betű. Javasolt kulcshossz: %3, a legjobb kulcs: „%4”.",
                                {analysedText(stats.settings()), hungarianCount(stats.letters()),
                                 std::to_string(recovery.lengths.suggested), utf8Text(recovery.chosen.key)});
    if (recovery.method == KeyMethod::Words)
        headline += fill(" A betűszámlálás kulcsát („%1”) a szavak olvasása %2 lépésben javította.",
                         {utf8Text(recovery.countsKey), std::to_string(recovery.steps.size())});
    return headline;
}

std::string recoveryHeadlineTip(const Recovery& recovery, const std::vector<std::string>& previewLines,
                                const CipherSettings& settings) {
    return recovery.method == KeyMethod::Words ? wordsLesson(recovery, previewLines, settings)
                                               : "A kulcsot egyedül a betűszámlálás adta.";
}

std::vector<std::string> recoveryWarnings(const CipherStatistics& stats, const Recovery& recovery) {
    const KeyLengthReport& report = recovery.lengths;
    std::vector<std::string> warnings;
    const PlainTextCheck plain = checkPlainText(stats, recovery);
    if (plain.looksPlain)
        warnings.push_back(
            fill("A szöveg nem látszik titkosítottnak: visszafejtés nélkül is annyira hasonlít a "
                 "nyelvre (pontszám: %1), mint a legjobb kulccsal (%2). A „%3” kulcs semmit sem "
                 "tol el.",
                 {hungarianDecimal(plain.asItStands, 3), hungarianDecimal(plain.bestKey, 3), utf8Text(plain.zeroKey)}));
    const uint64_t perColumn = stats.letters() / static_cast<uint64_t>(recovery.chosen.length);
    // Where words settled the key, few letters per column no longer make it uncertain, only the counts.
    if (perColumn < SureLettersPerColumn)
        warnings.push_back(fill(recovery.method == KeyMethod::Words
                                    ? "Kulcsbetűnként csak %1 betű jut: ennyiből a betűgyakoriság nem dönt, a "
                                      "kulcsot a szavak olvasása adta."
                                    : "Kulcsbetűnként csak %1 betű jut: ez kevés, a kulcs bizonytalan.",
                                {hungarianCount(perColumn)}));
    const int analysed = static_cast<int>(report.rows.size());
    if (report.suggested == analysed && analysed > 1)
        warnings.push_back(
            fill("A javasolt kulcshossz a vizsgált tartomány (1–%1) végén van: a kulcs hosszabb is lehet.",
                 {std::to_string(analysed)}));
    const LengthRow& row = report.rows[static_cast<std::size_t>(recovery.chosen.length - 1)];
    const double nearRandom = report.randomCoincidence + (report.languageCoincidence - report.randomCoincidence) / 3;
    if (row.coincidence < nearRandom)
        warnings.emplace_back("Az oszlopok egyezési indexe közel van a véletlen betűkéhez: talán más ábécével vagy "
                              "a „Nullától-e?” másik állásával készült a szöveg, és a kulcs nem megbízható.");
    return warnings;
}
