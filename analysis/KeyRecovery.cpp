#include "analysis/KeyRecovery.h"

#include "analysis/CaseModel.h"
#include "analysis/LanguageModel.h"
#include "analysis/SampleScorer.h"
#include "analysis/WordSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// In the pass over every candidate length, a length climbs on this many letters only: enough to
// settle short texts, where the climb matters; in longer ones chi-squared has already put nearly
// every column right, and the length finally chosen climbs on the whole sample.
constexpr std::size_t QuickClimbLetters = 300;
// Columns of this many letters or more are left where chi-squared puts them in that pass.
constexpr uint64_t SettledColumnLetters = 40;
// A longer length must score this much better (ln units over the sample) than a shorter one.
constexpr double LengthMargin = 2.0;

// The charge per key letter, in ln units: what naming one of the 2n shifts costs, so a longer key
// wins only when it explains the text better than a shorter one by more than its own size.
double penaltyPerKeyLetter(int letters) {
    return std::log(2.0 * letters);
}

void requireLetters(const CipherStatistics& stats) {
    if (stats.letters() < MinimumLetters) {
        throw TooFewLettersError(stats.letters());
    }
}

const LanguageModel& modelOf(const CipherStatistics& stats) {
    return LanguageModel::forRing(*stats.settings().ring);
}

// The score of a key whose decoding of the sample has the n-gram log-probability `logProbability`:
// with the cases' log-probability, less the charge for the letters of the key's reduced form, which
// decodes alike; per letter of the sample.
double keyScore(const CipherStatistics& stats, std::string_view key, double logProbability) {
    const LanguageModel& model = modelOf(stats);
    const double charged = logProbability + caseLogProbability(stats.sample(), columnsOfKey(stats.ring(), key)) -
                           penaltyPerKeyLetter(model.letters()) * static_cast<double>(reducedKey(key).size());
    return stats.sample().empty() ? 0.0 : charged / static_cast<double>(stats.sample().size());
}

double coincidenceOf(const ColumnCounts& column, int letters) {
    std::vector<uint64_t> counts;
    counts.reserve(static_cast<std::size_t>(letters));
    for (int f = 0; f < letters; ++f) {
        counts.push_back(column.folded(f));
    }
    return coincidenceIndex(counts);
}

// The analysis of one length: each column's shift starts where chi-squared puts it, then the shifts
// climb on the n-gram score of the first `climbLetters` letters of the sample; the key is scored on
// the whole sample.
LengthAnalysis analyse(const CipherStatistics& stats, int length, std::size_t climbLetters) {
    requireLetters(stats);
    const LanguageModel& model = modelOf(stats);
    const int n = model.letters();
    LengthAnalysis result;
    result.length = length;
    const std::vector<ColumnCounts> counts = stats.columns(length);
    std::vector<int> shifts;
    for (const ColumnCounts& column : counts) {
        ColumnAnalysis& analysis = result.columns.emplace_back();
        for (int f = 0; f < n; ++f) {
            analysis.histogram.push_back(column.folded(f));
        }
        analysis.chiSquared = chiSquared(column, model);
        shifts.push_back(static_cast<int>(std::min_element(analysis.chiSquared.begin(), analysis.chiSquared.end()) -
                                          analysis.chiSquared.begin()));
    }
    const std::span<const SampleLetter> sample = stats.sample();
    SampleScorer scorer(model, sample, length);
    double logProbability = 0;
    if (climbLetters >= sample.size()) {
        logProbability = scorer.climb(shifts);
    } else {
        if (climbLetters > 0) {
            SampleScorer(model, sample.first(climbLetters), length).climb(shifts);
        }
        logProbability = scorer.score(shifts);
    }
    std::vector<ColumnChoice> choices;
    for (std::size_t j = 0; j < result.columns.size(); ++j) {
        ColumnAnalysis& column = result.columns[j];
        column.caseVotes = caseVotes(counts[j], shifts[j], n);
        column.choice = {shifts[j], caseBitOf(column.caseVotes)};
        column.keyLetter = stats.ring().keyLetter(column.choice.shift, column.choice.caseBit);
        choices.push_back(column.choice);
    }
    result.key = keyFromColumns(stats.ring(), choices);
    result.score = keyScore(stats, result.key, logProbability);
    return result;
}

// Sets the analysis' columns, key and score to the key of `choices`, one per column.
void adoptKey(const CipherStatistics& stats, LengthAnalysis& analysis, const std::vector<ColumnChoice>& choices,
              double score) {
    const std::vector<ColumnCounts> counts = stats.columns(analysis.length);
    for (std::size_t j = 0; j < choices.size(); ++j) {
        ColumnAnalysis& column = analysis.columns[j];
        column.choice = choices[j];
        column.caseVotes = caseVotes(counts[j], choices[j].shift, modelOf(stats).letters());
        column.keyLetter = stats.ring().keyLetter(choices[j].shift, choices[j].caseBit);
    }
    analysis.key = keyFromColumns(stats.ring(), choices);
    analysis.score = score;
}

// How well the sample reads decoded with the choices: ln P of its letters, word ends and cases.
double readingLogProbability(const CipherStatistics& stats, SampleScorer& scorer,
                             const std::vector<ColumnChoice>& choices) {
    std::vector<int> shifts;
    shifts.reserve(choices.size());
    for (const ColumnChoice& choice : choices) {
        shifts.push_back(choice.shift);
    }
    return scorer.score(shifts) + caseLogProbability(stats.sample(), choices);
}

// The changes from the key of `from` to the key of `to` (the same length), each time the one
// left that makes the sample read best.
std::vector<KeyStep> stepsBetween(const CipherStatistics& stats, std::vector<ColumnChoice> from,
                                  const std::vector<ColumnChoice>& to) {
    SampleScorer scorer(modelOf(stats), stats.sample(), static_cast<int>(from.size()));
    double current = readingLogProbability(stats, scorer, from);
    std::vector<KeyStep> steps;
    for (;;) {
        std::size_t best = from.size();
        double bestScore = 0;
        for (std::size_t j = 0; j < from.size(); ++j) {
            if (from[j].shift == to[j].shift && from[j].caseBit == to[j].caseBit) {
                continue;
            }
            std::vector<ColumnChoice> changed = from;
            changed[j] = to[j];
            const double score = readingLogProbability(stats, scorer, changed);
            if (best == from.size() || score > bestScore) {
                best = j;
                bestScore = score;
            }
        }
        if (best == from.size()) {
            return steps;
        }
        KeyStep step;
        step.position = static_cast<int>(best);
        step.from = stats.ring().keyLetter(from[best].shift, from[best].caseBit);
        step.to = stats.ring().keyLetter(to[best].shift, to[best].caseBit);
        step.gain = bestScore - current;
        from[best] = to[best];
        step.key = keyFromColumns(stats.ring(), from);
        steps.push_back(std::move(step));
        current = bestScore;
    }
}

// The key that letter counts alone give each column of the length: its chi-squared shift and the
// case vote under it.
std::vector<ColumnChoice> countsChoices(const CipherStatistics& stats, int length) {
    const LanguageModel& model = modelOf(stats);
    std::vector<ColumnChoice> choices;
    for (const ColumnCounts& column : stats.columns(length)) {
        const std::vector<double> chi = chiSquared(column, model);
        const int shift = static_cast<int>(std::min_element(chi.begin(), chi.end()) - chi.begin());
        choices.push_back({shift, caseBitOf(caseVotes(column, shift, model.letters()))});
    }
    return choices;
}

// The word search beside the letter counts, over every length it tries or the one asked for
// (length 0: every one). Its keys join the candidates, and a length's row where they score better;
// the best becomes the chosen key (and its length the suggestion) where it scores above the key
// found so far.
template <typename Add> void readWords(const CipherStatistics& stats, Recovery& recovery, int length, Add&& add) {
    const int first = length == 0 ? 1 : length;
    const int last = length == 0 ? std::min(WordSearchMaxLength, stats.maxLength()) : length;
    const std::vector<WordKey> keys = searchWordKeys(modelOf(stats), stats.sample(), first, last);
    std::string bestKey;
    double bestScore = recovery.chosen.score;
    for (const WordKey& wordKey : keys) {
        const std::string key = keyFromColumns(stats.ring(), wordKey.choices);
        const double score = keyScore(stats, key, wordKey.logProbability);
        add(key, score);
        LengthRow& row = recovery.lengths.rows[key.size() - 1];
        if (length == 0 && score > row.score) {
            row.key = key;
            row.score = score;
        }
        if (score > bestScore) {
            bestKey = key;
            bestScore = score;
        }
    }
    if (bestKey.empty()) {
        return;
    }
    // A length of the search may find a repeated key; its reduced form decodes alike and names
    // the length to show, unless the length was asked for.
    const std::string key = length == 0 ? reducedKey(bestKey) : bestKey;
    const auto wordLength = static_cast<int>(key.size());
    if (length == 0) {
        recovery.lengths.suggested = wordLength;
    }
    if (wordLength != recovery.chosen.length) {
        recovery.chosen = analyseLength(stats, wordLength);
    }
    adoptKey(stats, recovery.chosen, columnsOfKey(stats.ring(), key), bestScore);
}

// Whether the letter counts alone give the chosen key; where they do not, the steps from their key.
void tellMethod(const CipherStatistics& stats, Recovery& recovery) {
    const std::vector<ColumnChoice> counted = countsChoices(stats, recovery.chosen.length);
    recovery.countsKey = keyFromColumns(stats.ring(), counted);
    if (recovery.countsKey != recovery.chosen.key) {
        recovery.method = KeyMethod::Words;
        recovery.steps = stepsBetween(stats, counted, columnsOfKey(stats.ring(), recovery.chosen.key));
    }
}

} // namespace

TooFewLettersError::TooFewLettersError(uint64_t letters)
    : std::runtime_error("Too few letters for key recovery: " + std::to_string(letters) + ", at least " +
                         std::to_string(MinimumLetters) + " needed."),
      m_letters(letters) {}

int candidateLimit(const CipherStatistics& stats) {
    uint64_t byLetters = std::max<uint64_t>(1, stats.letters() / LettersPerKeyLetter);
    // Where words are read, every length their search tries is a candidate.
    if (stats.sample().size() < WordSearchLetters) {
        byLetters = std::max<uint64_t>(byLetters, WordSearchMaxLength);
    }
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(stats.maxLength()), byLetters));
}

LengthAnalysis analyseLength(const CipherStatistics& stats, int length) {
    return analyse(stats, length, stats.sample().size());
}

KeyLengthReport analyseKeyLengths(const CipherStatistics& stats) {
    requireLetters(stats);
    const LanguageModel& model = modelOf(stats);
    const int n = model.letters();
    const int limit = candidateLimit(stats);
    KeyLengthReport report;
    report.kasiski = findRepeats(stats.sample(), stats.ring(), stats.maxLength());
    report.languageCoincidence = model.coincidenceIndex();
    report.randomCoincidence = 1.0 / n;

    // Friedman: the text's coincidence index falls from the language's towards random letters as
    // the key gets longer.
    const std::vector<ColumnCounts> whole = stats.columns(1);
    const double observed = coincidenceOf(whole[0], n);
    const auto letters = static_cast<double>(stats.letters());
    const double denominator =
        (letters - 1) * observed - letters * report.randomCoincidence + report.languageCoincidence;
    if (denominator > 0) {
        report.friedman = (report.languageCoincidence - report.randomCoincidence) * letters / denominator;
    }

    for (int length = 1; length <= limit; ++length) {
        LengthRow row;
        row.length = length;
        const std::vector<ColumnCounts> columns = stats.columns(length);
        int counted = 0;
        for (const ColumnCounts& column : columns) {
            if (column.total() >= 2) {
                row.coincidence += coincidenceOf(column, n);
                ++counted;
            }
        }
        row.coincidence = counted > 0 ? row.coincidence / counted : 0;
        row.kasiskiFactors = report.kasiski.factorCounts[static_cast<std::size_t>(length)];
        const uint64_t pairs = stats.pairsAt(length);
        row.autocorrelation =
            pairs > 0 ? static_cast<double>(stats.coincidencesAt(length)) / static_cast<double>(pairs) : 0;
        const bool settled = stats.letters() / static_cast<uint64_t>(length) >= SettledColumnLetters;
        const LengthAnalysis analysis = analyse(stats, length, settled ? 0 : QuickClimbLetters);
        row.key = analysis.key;
        row.score = analysis.score;
        report.rows.push_back(std::move(row));
    }

    // The shortest length that scores within a margin of the best: a multiple of the key length
    // fits the sample at least as well, and must not win by a hair.
    const double best =
        std::max_element(report.rows.begin(), report.rows.end(), [](const LengthRow& a, const LengthRow& b) {
            return a.score < b.score;
        })->score;
    const double margin = LengthMargin / static_cast<double>(stats.sample().size());
    for (const LengthRow& row : report.rows) {
        if (row.score >= best - margin) {
            report.suggested = row.length;
            break;
        }
    }
    return report;
}

Recovery recoverKey(const CipherStatistics& stats, int length) {
    KeyLengthReport lengths = analyseKeyLengths(stats);
    return recoverKey(stats, std::move(lengths), length);
}

Recovery recoverKey(const CipherStatistics& stats, KeyLengthReport lengths, int length) {
    Recovery recovery;
    recovery.lengths = std::move(lengths);
    const bool chosenByUs = length == 0;
    recovery.chosen = analyseLength(stats, chosenByUs ? recovery.lengths.suggested : length);

    std::vector<KeyCandidate> candidates;
    const auto add = [&](const std::string& key, double score) {
        const std::string reduced = reducedKey(key);
        const auto same =
            std::find_if(candidates.begin(), candidates.end(), [&](const KeyCandidate& c) { return c.key == reduced; });
        if (same == candidates.end()) {
            candidates.push_back({reduced, score});
        } else {
            same->score = std::max(same->score, score);
        }
    };
    const LanguageModel& model = modelOf(stats);
    const std::vector<ColumnCounts> counts = stats.columns(recovery.chosen.length);
    // The chosen length's key becomes the one given, the columns set to it.
    const auto adopt = [&](const std::vector<ColumnChoice>& choices, double score) {
        adoptKey(stats, recovery.chosen, choices, score);
    };
    if (chosenByUs) {
        for (const LengthRow& row : recovery.lengths.rows) {
            add(row.key, row.score);
            // The pass over every length climbs on part of the sample, and from there it may reach a
            // better key of the chosen length than the full climb did.
            const std::string reduced = reducedKey(row.key);
            if (static_cast<int>(reduced.size()) == recovery.chosen.length && row.score > recovery.chosen.score) {
                adopt(columnsOfKey(stats.ring(), reduced), row.score);
            }
        }
    }
    // The chosen key with one column on another shift: where a short text leaves a column in doubt,
    // the right key is often one of these. The climb weighs the shifts alone and the case vote then
    // sets each case bit, so a variant can score above the chosen key with its cases counted; the
    // best such variant becomes the chosen key.
    SampleScorer scorer(model, stats.sample(), recovery.chosen.length);
    std::vector<int> shifts;
    std::vector<ColumnChoice> choices;
    for (const ColumnAnalysis& column : recovery.chosen.columns) {
        shifts.push_back(column.choice.shift);
        choices.push_back(column.choice);
    }
    std::vector<ColumnChoice> best = choices;
    double bestScore = recovery.chosen.score;
    for (std::size_t j = 0; j < shifts.size(); ++j) {
        const std::vector<double> scores = scorer.columnScores(static_cast<int>(j), shifts);
        const double current = scores[static_cast<std::size_t>(shifts[j])];
        for (int shift = 0; shift < model.letters(); ++shift) {
            // A column without letters in the sample scores alike with every shift: no alternative.
            if (scores[static_cast<std::size_t>(shift)] >= current) {
                continue;
            }
            std::vector<ColumnChoice> variant = choices;
            variant[j] = {shift, caseBitOf(caseVotes(counts[j], shift, model.letters()))};
            const std::string key = keyFromColumns(stats.ring(), variant);
            const double score = keyScore(stats, key, scores[static_cast<std::size_t>(shift)]);
            add(key, score);
            if (score > bestScore) {
                best = variant;
                bestScore = score;
            }
        }
    }
    if (bestScore > recovery.chosen.score) {
        adopt(best, bestScore);
    }
    if (stats.sample().size() < WordSearchLetters) {
        readWords(stats, recovery, chosenByUs ? 0 : length, add);
    }
    tellMethod(stats, recovery);
    add(recovery.chosen.key, recovery.chosen.score);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const KeyCandidate& a, const KeyCandidate& b) { return a.score > b.score; });
    candidates.resize(std::min(candidates.size(), MaxCandidates));
    recovery.candidates = std::move(candidates);
    return recovery;
}

double scoreKey(const CipherStatistics& stats, std::string_view key) {
    requireLetters(stats);
    const LanguageModel& model = modelOf(stats);
    const auto length = static_cast<int>(key.size());
    SampleScorer scorer(model, stats.sample(), length);
    std::vector<int> shifts;
    for (const ColumnChoice& choice : columnsOfKey(stats.ring(), key)) {
        shifts.push_back(choice.shift);
    }
    return keyScore(stats, key, scorer.score(shifts));
}

std::string reducedKey(std::string_view key) {
    for (std::size_t period = 1; period < key.size(); ++period) {
        if (key.size() % period != 0) {
            continue;
        }
        bool repeats = true;
        for (std::size_t i = period; i < key.size() && repeats; ++i) {
            repeats = key[i] == key[i - period];
        }
        if (repeats) {
            return std::string(key.substr(0, period));
        }
    }
    return std::string(key);
}
