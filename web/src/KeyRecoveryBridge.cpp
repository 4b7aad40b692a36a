// The module's key-recovery bridge, for the page's key-recovery view: the same run as the
// desktop window's (RecoveryRun.h) over a text written into its own input buffer, kept between
// calls so that the student's changes (another length, a candidate, a shift, a typed key) are
// answered from the same statistics. Results leave as plain JavaScript objects; every sentence and
// number the page shows is worded by the explanation layer (explain/), as in the desktop window.
#include "analysis/ChoiceReasons.h"
#include "analysis/KeyRecovery.h"
#include "analysis/LanguageModel.h"
#include "core/Vigenere.h"
#include "explain/ColumnTexts.h"
#include "explain/LengthTexts.h"
#include "explain/Letters.h"
#include "explain/RecoveryHeadline.h"
#include "explain/ResultLesson.h"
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
LengthAnalysis g_columns;            // the analysis of the columns shown now
std::vector<ColumnChoice> g_choices; // their choices as shown now
std::string g_key;                   // the key shown now (Windows-1250)

// embind hands a std::string to JavaScript as UTF-8.
val text(const std::string& utf8) {
    return val(utf8);
}

template <typename Range> val texts(const Range& lines) {
    val list = val::array();
    for (const std::string& line : lines)
        list.call<void>("push", text(line));
    return list;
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

const CipherSettings& settings() {
    return g_run.stats->settings();
}

val chartOf(const BarChartText& chart, std::vector<double> values, int highlighted) {
    val result = val::object();
    result.set("caption", text(chart.caption));
    result.set("barsName", text(chart.barsName));
    result.set("highlightedName", text(chart.highlightedName));
    result.set("labels", texts(chart.labels));
    result.set("tips", texts(chart.tips));
    result.set("lineNames", texts(chart.lineNames));
    result.set("lineValues", numbers(chart.lineValues));
    result.set("values", numbers(values));
    result.set("highlighted", highlighted);
    return result;
}

// The page "Kulcshossz" with `chosen` as the length shown chosen: both charts, the suggestion, the
// Kasiski table's rows.
val lengthsView(int chosen) {
    const KeyLengthReport& report = g_run.recovery->lengths;
    std::vector<double> coincidence;
    for (const LengthRow& row : report.rows)
        coincidence.push_back(row.coincidence);
    std::vector<double> factorCounts;
    for (std::size_t length = 2; length <= report.rows.size(); ++length)
        factorCounts.push_back(static_cast<double>(report.kasiski.factorCounts[length]));
    const int maxLength = static_cast<int>(report.rows.size());
    val repeats = val::array();
    for (const KasiskiRepeat& repeat : report.kasiski.repeats) {
        const KasiskiRowText row = kasiskiRow(repeat, maxLength);
        repeats.call<void>("push", texts(std::vector{row.sequence, row.places, row.distance, row.factors}));
    }
    val result = val::object();
    result.set("longest", maxLength);
    result.set("chosen", chosen);
    result.set("suggestion", text(suggestionText(report)));
    result.set("coincidence", chartOf(coincidenceChart(report, chosen), coincidence, chosen - 1));
    result.set("kasiski", chartOf(kasiskiChart(report, chosen), factorCounts, chosen - 2));
    result.set("repeats", repeats);
    return result;
}

// One key position as the page "Oszlopok" draws it: its letters against the language shifted by
// its shift, each key letter's fit (the least chi-squared over its own, 1 for the best), the
// choice, and why the choice is what it is.
val columnOf(std::size_t index, const ColumnReason& reason) {
    const ColumnAnalysis& column = g_columns.columns[index];
    const ColumnChoice choice = g_choices[index];
    const FoldedRing& folded = ring();
    const int number = static_cast<int>(index) + 1;
    const std::vector<double> expected =
        expectedCounts(column.histogram, LanguageModel::forRing(*settings().ring), choice.shift);
    const double least =
        column.chiSquared.empty() ? 0 : *std::min_element(column.chiSquared.begin(), column.chiSquared.end());
    std::vector<double> fit;
    std::vector<std::string> fitLetters;
    for (int b = 0; b < folded.letters(); ++b) {
        const double value = column.chiSquared[static_cast<std::size_t>(b)];
        fit.push_back(value > 0 ? least / value : 1.0);
        fitLetters.push_back(letterText(folded.keyLetter(b, choice.caseBit)));
    }
    const ColumnLabels labels = columnLabels(number);
    const char keyLetter = folded.keyLetter(choice.shift, choice.caseBit);
    val result = val::object();
    result.set("position", text(labels.position));
    result.set("lettersName", text(labels.lettersName));
    result.set("fitName", text(labels.fitName));
    result.set("shiftName", text(labels.shiftName));
    result.set("caseSwapName", text(labels.caseSwapName));
    result.set("histogram", numbers(column.histogram));
    result.set("expected", numbers(expected));
    result.set("letterTips", texts(columnLetterTips(folded, column.histogram, expected)));
    result.set("fit", numbers(fit));
    result.set("fitLetters", texts(fitLetters));
    result.set("fitTips", texts(keyLetterFitTips(folded, column.chiSquared, choice.caseBit)));
    result.set("shift", choice.shift);
    result.set("caseBit", choice.caseBit);
    result.set("place", ringShift(folded, choice));
    result.set("keyLetter", text(letterText(keyLetter)));
    result.set("keyLetterName", text(keyLetterName(number, keyLetter)));
    result.set("reason", text(columnReasonText(folded, choice, reason)));
    return result;
}

val columnsView() {
    const std::vector<ColumnReason> reasons = columnReasons(*g_run.stats, g_choices);
    val columns = val::array();
    for (std::size_t c = 0; c < g_columns.columns.size(); ++c)
        columns.call<void>("push", columnOf(c, reasons[c]));
    return columns;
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
    result.set("key", text(utf8Text(g_key)));
    const bool usable = !g_key.empty() && g_run.recovery.has_value();
    result.set("score", text(usable ? scoreText(scoreKey(*g_run.stats, g_key)) : std::string()));
    std::string preview;
    for (const std::string& line : g_run.previewLines)
        preview += line + "\n";
    // Decoded line by line with the key running on, as the transform uses it across lines.
    if (!g_key.empty()) {
        KeyedTransform decoder(settings(), g_key, -1);
        std::size_t start = 0;
        for (const std::string& line : g_run.previewLines) {
            decoder.apply(preview.data() + start, preview.data() + start, line.size());
            start += line.size() + 1;
        }
    }
    result.set("preview", text(utf8Text(preview)));
    return result;
}

// The columns and the key after the columns' choices changed.
val choicesView() {
    val result = val::object();
    result.set("columns", columnsView());
    result.set("key", keyView());
    return result;
}

// Everything that follows from the chosen length: both charts marking it, its columns, the
// candidates, the key, the warnings, and how reading words changed the letter counts' key.
val chosenView() {
    const Recovery& recovery = *g_run.recovery;
    showColumns(recovery.chosen);
    g_key = recovery.chosen.key;
    const std::string chosen = reducedKey(recovery.chosen.key);
    val candidates = val::array();
    int chosenRow = -1;
    for (std::size_t i = 0; i < recovery.candidates.size(); ++i) {
        const CandidateRowText row = candidateRow(recovery.candidates[i]);
        candidates.call<void>("push", texts(std::vector{row.key, row.length, row.score}));
        if (recovery.candidates[i].key == chosen)
            chosenRow = static_cast<int>(i);
    }
    val result = choicesView();
    result.set("lengths", lengthsView(recovery.chosen.length));
    result.set("candidates", candidates);
    result.set("chosenCandidate", chosenRow);
    result.set("warnings", texts(recoveryWarnings(*g_run.stats, recovery)));
    if (recovery.method == KeyMethod::Words) {
        val lesson = val::object();
        lesson.set("lead", text(lessonLead(recovery, g_run.previewLines, settings())));
        val steps = val::array();
        for (std::size_t i = 0; i < recovery.steps.size(); ++i) {
            const KeyStepRowText row = keyStepRow(recovery.steps[i]);
            val step = val::object();
            step.set("cells", texts(std::vector{row.position, row.from, row.to, row.gain}));
            step.set("sentence", text(keyStepSentence(i, recovery.steps[i])));
            steps.call<void>("push", step);
        }
        lesson.set("steps", steps);
        lesson.set("unit", text(unitExplanation()));
        result.set("lesson", lesson);
    } else {
        result.set("lesson", val::null());
    }
    return result;
}

// The texts that do not depend on the analysis: the pages' leads, the rows' titles, the tips.
val recoveryTexts() {
    val result = val::object();
    result.set("lengthsLead", text(lengthsLead()));
    result.set("coincidenceLead", text(coincidenceLead()));
    result.set("kasiskiLead", text(kasiskiLead()));
    result.set("coincidenceCaption", text(coincidenceCaption()));
    result.set("kasiskiCaption", text(kasiskiCaption()));
    result.set("columnsLead", text(columnsLead()));
    result.set("columnTitles", texts(columnTitles()));
    result.set("shiftTip", text(shiftTip()));
    result.set("caseSwapCaption", text(caseSwapCaption()));
    result.set("caseSwapTip", text(caseSwapTip()));
    result.set("resultLead", text(resultLead()));
    result.set("unit", text(unitExplanation()));
    return result;
}

CipherSettings settingsOf(bool hungarian, bool fromZero) {
    return {hungarian ? &Ring::hungarian() : &Ring::english(), fromZero};
}

// The headline while the analysis runs.
std::string recoveryBusyHeadline(bool hungarian, bool fromZero) {
    return busyHeadline(settingsOf(hungarian, fromZero));
}

// Builds the language models ahead of the first analysis (each takes a noticeable part of a short
// text's analysis); the main view's worker, which loads the same module, never needs them.
void prepareRecovery() {
    LanguageModel::of(Language::Hungarian);
    LanguageModel::of(Language::English);
}

// Room for the next text of `size` bytes (Windows-1250), for the worker to fill.
val recoveryInput(std::size_t size) {
    g_text.resize(size);
    return val(emscripten::typed_memory_view(g_text.size(), reinterpret_cast<uint8_t*>(g_text.data())));
}

// Each place on the whole ring (as ringShift counts it), in ring order, with the shift box's text.
val ringPlaces() {
    const FoldedRing& folded = ring();
    val places = val::array();
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < folded.letters(); ++b) {
            const int place = ringShift(folded, {b, a});
            val item = val::object();
            item.set("place", place);
            item.set("text", text(shiftText(place, folded.keyLetter(b, a))));
            places.call<void>("push", item);
        }
    return places;
}

// The whole analysis of the input under the ring and key origin given.
val analyseRecoveryInput(bool hungarian, bool fromZero) {
    g_run = runRecovery(g_text, settingsOf(hungarian, fromZero));
    val result = val::object();
    result.set("tip", text(""));
    result.set("places", ringPlaces());
    std::vector<std::string> capitals;
    for (int f = 0; f < ring().letters(); ++f)
        capitals.push_back(letterText(ring().capital(f)));
    result.set("capitals", texts(capitals));
    if (!g_run.recovery) {
        g_columns = {};
        g_choices.clear();
        g_key.clear();
        result.set("headline", text(tooFewLettersHeadline(settings(), g_run.stats->letters())));
        result.set("key", keyView());
        result.set("chosen", val::null());
        return result;
    }
    result.set("headline", text(recoveryHeadline(*g_run.stats, *g_run.recovery)));
    result.set("tip", text(recoveryHeadlineTip(*g_run.recovery, g_run.previewLines, settings())));
    result.set("chosen", chosenView());
    return result;
}

void requireRecovery() {
    if (!g_run.recovery)
        throw std::logic_error("no key recovery to change");
}

// The chosen length's analysis afresh, the lengths' report kept.
val chooseRecoveryLength(int length) {
    requireRecovery();
    const int longest = static_cast<int>(g_run.recovery->lengths.rows.size());
    g_run.recovery = recoverKey(*g_run.stats, g_run.recovery->lengths, std::clamp(length, 1, longest));
    return chosenView();
}

// A candidate taken (by its place in the list): its length's columns set to its letters, the
// lengths' charts marking its length.
val chooseRecoveryCandidate(int index) {
    requireRecovery();
    if (index < 0 || static_cast<std::size_t>(index) >= g_run.recovery->candidates.size())
        throw std::out_of_range("no such candidate");
    const std::string key = g_run.recovery->candidates[static_cast<std::size_t>(index)].key;
    LengthAnalysis analysis = analyseLength(*g_run.stats, static_cast<int>(key.size()));
    const std::vector<ColumnChoice> choices = columnsOfKey(ring(), key);
    for (std::size_t c = 0; c < analysis.columns.size() && c < choices.size(); ++c)
        analysis.columns[c].choice = choices[c];
    showColumns(std::move(analysis));
    g_key = key;
    val result = choicesView();
    result.set("lengths", lengthsView(static_cast<int>(key.size())));
    return result;
}

ColumnChoice& choiceAt(int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= g_choices.size())
        throw std::out_of_range("no such key position");
    return g_choices[static_cast<std::size_t>(column)];
}

// A column's key letter set by hand as its place on the whole ring (as ringShift counts it).
val setRecoveryShift(int column, int place) {
    const int size = 2 * ring().letters();
    const int onRing = (place % size + size) % size;
    choiceAt(column) = {onRing % ring().letters(), onRing / ring().letters()};
    g_key = keyFromColumns(ring(), g_choices);
    return choicesView();
}

// Whether a column's key letter swaps capitals and small letters, its shift kept.
val setRecoveryCase(int column, bool swaps) {
    choiceAt(column).caseBit = swaps ? 1 : 0;
    g_key = keyFromColumns(ring(), g_choices);
    return choicesView();
}

// A key the student typed (Windows-1250 bytes): its score and the preview.
val setRecoveryKey(const std::string& key) {
    if (!g_run.stats)
        throw std::logic_error("no key recovery to change");
    g_key = key;
    return keyView();
}

} // namespace

EMSCRIPTEN_BINDINGS(key_recovery) {
    emscripten::function("recoveryTexts", &recoveryTexts);
    emscripten::function("recoveryBusyHeadline", &recoveryBusyHeadline);
    emscripten::function("prepareRecovery", &prepareRecovery);
    emscripten::function("recoveryInput", &recoveryInput);
    emscripten::function("analyseRecoveryInput", &analyseRecoveryInput);
    emscripten::function("chooseRecoveryLength", &chooseRecoveryLength);
    emscripten::function("chooseRecoveryCandidate", &chooseRecoveryCandidate);
    emscripten::function("setRecoveryShift", &setRecoveryShift);
    emscripten::function("setRecoveryCase", &setRecoveryCase);
    emscripten::function("setRecoveryKey", &setRecoveryKey);
}
