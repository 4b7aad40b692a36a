#include "explain/ColumnTexts.h"

#include "explain/Fill.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"

std::string columnsLead() {
    return "Minden oszlop betűit egyetlen kulcsbetű tolta el. Az eltolás akkor jó, ha az oszlop betűi (kék sávok) "
           "fedik a nyelv betűinek eltolt eloszlását (zöld vonal). Alattuk minden kulcsbetű illeszkedése: a "
           "legmagasabb sáv a legkisebb khi-négyzet, az oszlop betűihez legjobban illő kulcsbetű; piros a választott. "
           "A választás a teljes kulcs pontszámát is nézi, amely a visszafejtett szöveg betűkapcsolatait méri: ahol "
           "ezért nem a legmagasabb sáv a választott, ott a sor alatt áll, miért. Az eltolás a kulcsbetű helye a "
           "gyűrűn, ahogy a tájékoztató számolja. Csupa nagybetűs szövegnél a kulcsbetűk kis- és nagybetűje "
           "megfordul, és a visszafejtés kisbetűs lesz: a „felcseréli” mezőkkel mindkettő visszafordítható.";
}

std::array<std::string, 3> columnTitles() {
    return {"Oszlop, kulcsbetű",
            "Az oszlop betűi (sávok), a nyelv betűi eltolva (vonal); alatta a kulcsbetűk illeszkedése",
            "Eltolás (kulcsbetű), kis- és nagybetű"};
}

int ringShift(const FoldedRing& ring, ColumnChoice choice) {
    const int shift = ring.letters() * choice.caseBit + choice.shift;
    return ring.settings().fromZero || shift != 0 ? shift : 2 * ring.letters();
}

ColumnLabels columnLabels(int number) {
    const std::string n = std::to_string(number);
    return {n + ".", fill("%1. oszlop betűi", {n}), fill("%1. oszlop: a kulcsbetűk illeszkedése", {n}),
            fill("%1. kulcsbetű eltolása", {n}), fill("%1. kulcsbetű felcseréli a kis- és nagybetűt", {n})};
}

std::string shiftTip() {
    return "A kulcsbetű helye a gyűrűn: ennyivel tolja el az oszlop betűit. Számot vagy betűt is beírhatsz.";
}

std::string caseSwapCaption() {
    return "felcseréli";
}

std::string caseSwapTip() {
    return "Bejelölve a kulcsbetű a gyűrű másik felére kerül: az oszlop nagybetűiből kisbetű, kisbetűiből nagybetű "
           "lesz.";
}

std::string shiftText(int place, char keyLetter) {
    return fill("%1 (%2)", {std::to_string(place), letterText(keyLetter)});
}

std::string keyLetterName(int number, char keyLetter) {
    return fill("%1. kulcsbetű: %2", {std::to_string(number), letterText(keyLetter)});
}

std::vector<std::string> columnLetterTips(const FoldedRing& ring, std::span<const uint64_t> histogram,
                                          std::span<const double> expected) {
    std::vector<std::string> tips;
    tips.reserve(static_cast<std::size_t>(ring.letters()));
    for (int f = 0; f < ring.letters(); ++f) {
        const auto i = static_cast<std::size_t>(f);
        tips.push_back(
            fill("„%1”: %2 az oszlopban, a nyelv szerint %3 várható",
                 {letterText(ring.capital(f)), hungarianCount(histogram[i]), hungarianDecimal(expected[i], 1)}));
    }
    return tips;
}

std::vector<std::string> keyLetterFitTips(const FoldedRing& ring, std::span<const double> chiSquared, int caseBit) {
    std::vector<std::string> tips;
    tips.reserve(static_cast<std::size_t>(ring.letters()));
    for (int b = 0; b < ring.letters(); ++b)
        tips.push_back(fill("„%1” (eltolás %2): khi-négyzet %3; minél kisebb, annál jobban illik",
                            {letterText(ring.keyLetter(b, caseBit)), std::to_string(ringShift(ring, {b, caseBit})),
                             hungarianDecimal(chiSquared[static_cast<std::size_t>(b)], 1)}));
    return tips;
}

std::string columnReasonText(const FoldedRing& ring, ColumnChoice choice, const ColumnReason& reason) {
    std::string why;
    if (reason.bestFitShift != choice.shift) {
        const std::string tallest = letterText(ring.keyLetter(reason.bestFitShift, choice.caseBit));
        if (reason.score >= reason.bestFitScore)
            why = fill("Nem a legmagasabb sáv betűje („%1”): a teljes kulcs pontszáma ezzel a kulcsbetűvel %2, azzal "
                       "csak %3. A pontszám a visszafejtett szöveg betűkapcsolatait és kis- és nagybetűit is nézi, nem "
                       "csak az oszlop betűinek gyakoriságát.",
                       {tallest, hungarianDecimal(reason.score, 3), hungarianDecimal(reason.bestFitScore, 3)});
        else
            why = fill("Nem a legmagasabb sáv betűje („%1”), és azzal a teljes kulcs pontszáma is jobb volna: %2, "
                       "ezzel a kulcsbetűvel csak %3.",
                       {tallest, hungarianDecimal(reason.bestFitScore, 3), hungarianDecimal(reason.score, 3)});
    }
    // The case bit is the case vote's unless set otherwise; only then does it need a word.
    if (choice.caseBit != caseBitOf(reason.caseVotes)) {
        if (!why.empty())
            why += ' ';
        why += fill("A „felcseréli” nem a kis- és nagybetűk szavazása szerint áll: felcserélve az oszlop %1 betűjéből "
                    "lesz kisbetű, anélkül %2 betűjéből; a folyó szöveg többnyire kisbetűs.",
                    {hungarianCount(reason.caseVotes[1]), hungarianCount(reason.caseVotes[0])});
    }
    return why;
}

std::string printedColumnLine(int number, const std::string& keyLetter, const std::string& shift, bool caseSwapped) {
    std::string line = fill("%1. oszlop: kulcsbetű „%2”, eltolás %3", {std::to_string(number), keyLetter, shift});
    if (caseSwapped)
        line += ", felcseréli a kis- és nagybetűt";
    return line;
}
