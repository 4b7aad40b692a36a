#include "explain/LengthTexts.h"

#include "explain/Fill.h"
#include "explain/Letters.h"
#include "explain/Numbers.h"

std::string lengthsLead() {
    return "Ha a szöveg betűit k hosszú sorokba írjuk, egy-egy oszlopba azok a betűk kerülnek egymás alá, amelyeket "
           "a kulcs ugyanazon betűje tolt el (k a kulcshossz). Az alábbi mérések azt keresik, melyik k-nál hasonlít "
           "minden oszlop a nyelvre.";
}

std::string coincidenceLead() {
    return "Egyezési index: mekkora eséllyel egyezik két, ugyanabból az oszlopból vett betű. Helyes kulcshossznál "
           "minden oszlopot egyetlen kulcsbetű tolt el, ezért az egyezési index a nyelvéhez közelít (zöld vonal), a "
           "kulcshossz többszöröseinél is; rossz hossznál a véletlen betűkéhez (szürke vonal). A piros sáv a "
           "választott kulcshossz.";
}

std::string kasiskiLead() {
    return "Kasiski-ismétlődések: ha egy betűcsoport ott ismétlődik, ahol a kulcs is ugyanott tart, a két hely "
           "távolsága a kulcshossz többszöröse. A grafikon megmutatja, hány ismétlődés távolságát osztja az egyes "
           "kulcshosszak: a gyakori osztók között ott a kulcshossz. A helyek és a távolság karakterben értendők, nem "
           "betűben: a kulcs minden karakterrel egyet lép, a szóközzel és az írásjellel is, csak a sortöréssel nem.";
}

std::string suggestionText(const KeyLengthReport& report) {
    const LengthRow& suggested = report.rows[static_cast<std::size_t>(report.suggested - 1)];
    std::string text = fill("Javasolt: %1. Nem mindig a legmagasabb sáv: a javaslat a legrövidebb kulcshossz, amelynek "
                            "kulcsával visszafejtve a szöveg a legjobban hasonlít a nyelvre (pontszám: %2).",
                            {std::to_string(report.suggested), hungarianDecimal(suggested.score, 3)});
    if (report.friedman)
        text += fill(" A Friedman-becslés (a teljes szöveg egyezési indexéből számolt kulcshossz): %1.",
                     {hungarianDecimal(*report.friedman, 1)});
    return text;
}

std::string coincidenceCaption() {
    return "Az oszlopok egyezési indexe kulcshosszanként";
}

std::string kasiskiCaption() {
    return "Hány ismétlődés távolságát osztja a kulcshossz";
}

namespace {

std::string chosenName(int chosen) {
    return fill("a választott kulcshossz: %1", {std::to_string(chosen)});
}

} // namespace

BarChartText coincidenceChart(const KeyLengthReport& report, int chosen) {
    BarChartText chart{coincidenceCaption(), "egyezési index", chosenName(chosen), {}, {}, {}, {}};
    for (const LengthRow& row : report.rows) {
        chart.labels.push_back(std::to_string(row.length));
        chart.tips.push_back(
            fill("Kulcshossz %1: egyezési index %2, a legjobb kulcs pontszáma %3",
                 {std::to_string(row.length), hungarianDecimal(row.coincidence, 3), hungarianDecimal(row.score, 3)}));
    }
    chart.lineNames = {"a nyelv egyezési indexe", "véletlen betűk egyezési indexe"};
    chart.lineValues = {report.languageCoincidence, report.randomCoincidence};
    return chart;
}

BarChartText kasiskiChart(const KeyLengthReport& report, int chosen) {
    BarChartText chart{kasiskiCaption(), "ismétlődések", chosenName(chosen), {}, {}, {}, {}};
    for (std::size_t length = 2; length <= report.rows.size(); ++length) {
        chart.labels.push_back(std::to_string(length));
        chart.tips.push_back(fill("Kulcshossz %1: %2 ismétlődés távolságát osztja",
                                  {std::to_string(length), hungarianCount(report.kasiski.factorCounts[length])}));
    }
    return chart;
}

KasiskiRowText kasiskiRow(const KasiskiRepeat& repeat, int maxLength) {
    std::string factors;
    for (const int factor : repeat.factors(maxLength))
        factors += (factors.empty() ? "" : ", ") + std::to_string(factor);
    return {utf8Text(repeat.sequence),
            fill("%1, %2", {hungarianCount(repeat.first + 1), hungarianCount(repeat.second + 1)}),
            hungarianCount(repeat.distance()), factors};
}

std::string printedChosenLength(int length, const std::string& suggestion) {
    return fill("A választott kulcshossz: %1. %2", {std::to_string(length), suggestion});
}
