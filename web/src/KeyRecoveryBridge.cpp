// The module's key-recovery bridge, for the page's key-recovery view: the same run as the
// desktop window's (RecoveryRun.h) over a text written into its own input buffer, kept between
// calls so that the student's changes (another length, a candidate, a shift, a typed key) are
// answered from the same statistics. Results leave as plain JavaScript objects; texts as UTF-8.
#include "analysis/ChoiceReasons.h"
#include "analysis/KeyRecovery.h"
#include "analysis/LanguageModel.h"
#include "core/Cp1250.h"
#include "core/Vigenere.h"
#include "ui/RecoveryRun.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using emscripten::val;

std::string g_text;
RecoveryRun g_run;
std::vector<ColumnChoice> g_choices; // the columns as shown now
std::string g_key;                   // the key shown now (Windows-1250)

val utf8(std::string_view cp1250) {
    return val(cp1250ToUtf8(cp1250)); // embind passes std::string as UTF-8
}

template <typename Range> val numbers(const Range& values) {
    val list = val::array();
    for (const auto value : values)
        list.call<void>("push", static_cast<double>(value));
    return list;
}

const FoldedRing& ring() {
    return g_run.stats->ring();
}

const LanguageModel& model() {
    return LanguageModel::forRing(*g_run.stats->settings().ring);
}

// The shift of a choice as the guide counts it: the key letter's place on the whole ring, from one
// (the last letter shifting by the ring's size) or, with key shifts from zero, from zero.
int ringShift(ColumnChoice choice) {
    const int shift = ring().letters() * choice.caseBit + choice.shift;
    return ring().settings().fromZero || shift != 0 ? shift : 2 * ring().letters();
}

// What the ring offers a key position: the folded letters as capitals, and each place on the whole
// ring (as ringShift counts it) with its key letter.
val ringOf() {
    const FoldedRing& folded = ring();
    std::string capitals;
    for (int f = 0; f < folded.letters(); ++f)
        capitals += folded.capital(f);
    val places = val::array();
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < folded.letters(); ++b) {
            val place = val::object();
            place.set("shift", ringShift({b, a}));
            place.set("letter", utf8(std::string(1, folded.keyLetter(b, a))));
            places.call<void>("push", place);
        }
    val result = val::object();
    result.set("capitals", utf8(capitals));
    result.set("places", places);
    result.set("fromZero", folded.settings().fromZero);
    return result;
}

// One key position as the "Oszlopok" page draws it: its letters against the language shifted by its
// shift, each key letter's fit (the least chi-squared over its own, 1 for the best), the choice.
val columnOf(const ColumnAnalysis& column, ColumnChoice choice) {
    const FoldedRing& folded = ring();
    const double least =
        column.chiSquared.empty() ? 0 : *std::min_element(column.chiSquared.begin(), column.chiSquared.end());
    std::vector<double> fit;
    std::string fitLetters;
    for (int b = 0; b < folded.letters(); ++b) {
        const double value = column.chiSquared[static_cast<std::size_t>(b)];
        fit.push_back(value > 0 ? least / value : 1.0);
        fitLetters += folded.keyLetter(b, choice.caseBit);
    }
    val result = val::object();
    result.set("histogram", numbers(column.histogram));
    result.set("expected", numbers(expectedCounts(column.histogram, model(), choice.shift)));
    result.set("chiSquared", numbers(column.chiSquared));
    result.set("fit", numbers(fit));
    result.set("fitLetters", utf8(fitLetters));
    result.set("shift", choice.shift);
    result.set("caseBit", choice.caseBit);
    result.set("ringShift", ringShift(choice));
    result.set("keyLetter", utf8(std::string(1, folded.keyLetter(choice.shift, choice.caseBit))));
    return result;
}

// The analysis of the columns shown now, one per column.
LengthAnalysis g_columns;

val columnsView() {
    val columns = val::array();
    for (std::size_t c = 0; c < g_columns.columns.size(); ++c)
        columns.call<void>("push", columnOf(g_columns.columns[c], g_choices[c]));
    val reasons = val::array();
    for (const ColumnReason& reason : columnReasons(*g_run.stats, g_choices)) {
        val item = val::object();
        item.set("bestFitShift", reason.bestFitShift);
        item.set("score", reason.score);
        item.set("bestFitScore", reason.bestFitScore);
        item.set("caseVotes", numbers(reason.caseVotes));
        reasons.call<void>("push", item);
    }
    val result = val::object();
    result.set("length", g_columns.length);
    result.set("columns", columns);
    result.set("reasons", reasons);
    return result;
}

void showColumns(LengthAnalysis analysis) {
    g_columns = std::move(analysis);
    g_choices.clear();
    for (const ColumnAnalysis& column : g_columns.columns)
        g_choices.push_back(column.choice);
}

// The key shown now, its score and the preview lines decoded with it (as they stand without a key).
val keyView() {
    val result = val::object();
    result.set("key", utf8(g_key));
    const bool usable = !g_key.empty() && g_run.recovery.has_value();
    result.set("score", usable ? val(scoreKey(*g_run.stats, g_key)) : val::null());
    std::string preview;
    KeyedTransform decoder(g_run.stats->settings(), g_key, -1);
    for (std::string line : g_run.previewLines) {
        if (!g_key.empty())
            decoder.apply(line.data(), line.data(), line.size());
        preview += line + "\n";
    }
    result.set("preview", utf8(preview));
    return result;
}

val lengthsView(const KeyLengthReport& report) {
    val rows = val::array();
    for (const LengthRow& row : report.rows) {
        val item = val::object();
        item.set("length", row.length);
        item.set("coincidence", row.coincidence);
        item.set("kasiskiFactors", static_cast<double>(row.kasiskiFactors));
        item.set("score", row.score);
        rows.call<void>("push", item);
    }
    const int maxLength = static_cast<int>(report.rows.size());
    val repeats = val::array();
    for (const KasiskiRepeat& repeat : report.kasiski.repeats) {
        val item = val::object();
        item.set("sequence", utf8(repeat.sequence));
        item.set("first", static_cast<double>(repeat.first + 1));
        item.set("second", static_cast<double>(repeat.second + 1));
        item.set("distance", static_cast<double>(repeat.distance()));
        item.set("factors", numbers(repeat.factors(maxLength)));
        repeats.call<void>("push", item);
    }
    val result = val::object();
    result.set("rows", rows);
    result.set("repeats", repeats);
    result.set("factorCounts", numbers(report.kasiski.factorCounts));
    result.set("friedman", report.friedman ? val(*report.friedman) : val::null());
    result.set("languageCoincidence", report.languageCoincidence);
    result.set("randomCoincidence", report.randomCoincidence);
    result.set("suggested", report.suggested);
    return result;
}

// Everything that follows from the chosen length: its columns, the candidates, the key, and how
// reading words changed the letter counts' key.
val chosenView() {
    const Recovery& recovery = *g_run.recovery;
    showColumns(recovery.chosen);
    g_key = recovery.chosen.key;
    val candidates = val::array();
    for (const KeyCandidate& candidate : recovery.candidates) {
        val item = val::object();
        item.set("key", utf8(candidate.key));
        item.set("length", static_cast<double>(candidate.key.size()));
        item.set("score", candidate.score);
        candidates.call<void>("push", item);
    }
    val steps = val::array();
    for (const KeyStep& step : recovery.steps) {
        val item = val::object();
        item.set("position", step.position + 1);
        item.set("from", utf8(std::string(1, step.from)));
        item.set("to", utf8(std::string(1, step.to)));
        item.set("gain", step.gain);
        steps.call<void>("push", item);
    }
    val result = val::object();
    result.set("length", recovery.chosen.length);
    result.set("chosenKey", utf8(recovery.chosen.key));
    result.set("chosenCandidate", utf8(reducedKey(recovery.chosen.key)));
    result.set("candidates", candidates);
    result.set("words", recovery.method == KeyMethod::Words);
    result.set("countsKey", utf8(recovery.countsKey));
    result.set("steps", steps);
    result.set("columns", columnsView());
    result.set("key", keyView());
    return result;
}

// Room for the next text of `size` bytes (Windows-1250), for the worker to fill.
val recoveryInput(std::size_t size) {
    g_text.resize(size);
    return val(emscripten::typed_memory_view(g_text.size(), reinterpret_cast<uint8_t*>(g_text.data())));
}

// The whole analysis of the input under the ring and key origin given.
val analyseRecoveryInput(bool hungarian, bool fromZero) {
    g_run = runRecovery(g_text, {hungarian ? &Ring::hungarian() : &Ring::english(), fromZero});
    val result = val::object();
    result.set("letters", static_cast<double>(g_run.stats->letters()));
    result.set("hungarian", hungarian);
    result.set("fromZero", fromZero);
    result.set("ring", ringOf());
    if (!g_run.recovery) {
        g_columns = {};
        g_choices.clear();
        g_key.clear();
        result.set("key", keyView());
        return result;
    }
    result.set("lengths", lengthsView(g_run.recovery->lengths));
    result.set("chosen", chosenView());
    return result;
}

// The chosen length's analysis afresh, the lengths' report kept.
val chooseRecoveryLength(int length) {
    if (!g_run.recovery)
        throw std::logic_error("no key recovery to change");
    const int longest = static_cast<int>(g_run.recovery->lengths.rows.size());
    g_run.recovery = recoverKey(*g_run.stats, g_run.recovery->lengths, std::clamp(length, 1, longest));
    return chosenView();
}

// A candidate taken (by its place in the list): its length's columns set to its letters.
val chooseRecoveryCandidate(int index) {
    if (!g_run.recovery || index < 0 || static_cast<std::size_t>(index) >= g_run.recovery->candidates.size())
        throw std::out_of_range("no such candidate");
    const std::string key = g_run.recovery->candidates[static_cast<std::size_t>(index)].key;
    LengthAnalysis analysis = analyseLength(*g_run.stats, static_cast<int>(key.size()));
    const std::vector<ColumnChoice> choices = columnsOfKey(ring(), key);
    for (std::size_t c = 0; c < analysis.columns.size() && c < choices.size(); ++c)
        analysis.columns[c].choice = choices[c];
    showColumns(std::move(analysis));
    g_key = key;
    val result = val::object();
    result.set("columns", columnsView());
    result.set("key", keyView());
    return result;
}

ColumnChoice& choiceAt(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= g_choices.size())
        throw std::out_of_range("no such key position");
    return g_choices[static_cast<std::size_t>(column)];
}

// The columns and the key after a change of one column's choice.
val afterChoice() {
    g_key = keyFromColumns(ring(), g_choices);
    val result = val::object();
    result.set("columns", columnsView());
    result.set("key", keyView());
    return result;
}

// A column's key letter set by hand as its place on the whole ring (as ringShift counts it).
val setRecoveryShift(int column, int place) {
    const int size = 2 * ring().letters();
    const int onRing = (place % size + size) % size;
    choiceAt(column) = {onRing % ring().letters(), onRing / ring().letters()};
    return afterChoice();
}

// Whether a column's key letter swaps capitals and small letters, its shift kept.
val setRecoveryCase(int column, bool swaps) {
    choiceAt(column).caseBit = swaps ? 1 : 0;
    return afterChoice();
}

// A key the student typed (Windows-1250 bytes): its score and the preview.
val setRecoveryKey(const std::string& key) {
    g_key = key;
    return keyView();
}

} // namespace

EMSCRIPTEN_BINDINGS(key_recovery) {
    emscripten::function("recoveryInput", &recoveryInput);
    emscripten::function("analyseRecoveryInput", &analyseRecoveryInput);
    emscripten::function("chooseRecoveryLength", &chooseRecoveryLength);
    emscripten::function("chooseRecoveryCandidate", &chooseRecoveryCandidate);
    emscripten::function("setRecoveryShift", &setRecoveryShift);
    emscripten::function("setRecoveryCase", &setRecoveryCase);
    emscripten::function("setRecoveryKey", &setRecoveryKey);
}
