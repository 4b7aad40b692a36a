#include "analysis/KeyRecovery.h"

#include "analysis/LanguageModel.h"
#include "analysis/SampleScorer.h"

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

// The charge per key letter, in ln units: about what naming one of the n shifts costs, so a longer
// key wins only when it explains the text better than a shorter one by more than its own size.
double penaltyPerKeyLetter(int letters) {
    return std::log(static_cast<double>(letters));
}

void requireLetters(const CipherStatistics& stats) {
    if (stats.letters() < MinimumLetters) {
        throw TooFewLettersError(stats.letters());
    }
}

const LanguageModel& modelOf(const CipherStatistics& stats) {
    return LanguageModel::forRing(*stats.settings().ring);
}

// The score of a key whose decoding of the sample has `logProbability`: the key is charged for the
// letters of its reduced form, which decodes alike.
double keyScore(double logProbability, std::string_view key, const SampleScorer& scorer, int letters) {
    const double charged = logProbability - penaltyPerKeyLetter(letters) * static_cast<double>(reducedKey(key).size());
    return scorer.letters() > 0 ? charged / static_cast<double>(scorer.letters()) : 0.0;
}

double coincidenceOf(const ColumnCounts& column, int letters) {
    const auto total = static_cast<double>(column.total());
    if (total < 2) {
        return 0;
    }
    double pairs = 0;
    for (int f = 0; f < letters; ++f) {
        const auto count = static_cast<double>(column.folded(f));
        pairs += count * (count - 1);
    }
    return pairs / (total * (total - 1));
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
    result.score = keyScore(logProbability, result.key, scorer, n);
    return result;
}

} // namespace

TooFewLettersError::TooFewLettersError(uint64_t letters)
    : std::runtime_error((letters == 0 ? std::string("A szövegben nincs betű")
                                       : "A szövegben csak " + std::to_string(letters) + " betű van") +
                         "; a kulcsfejtéshez legalább " + std::to_string(MinimumLetters) + " kell."),
      m_letters(letters) {}

int candidateLimit(const CipherStatistics& stats) {
    const uint64_t byLetters = std::max<uint64_t>(1, stats.letters() / LettersPerKeyLetter);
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
    Recovery recovery;
    recovery.lengths = analyseKeyLengths(stats);
    const bool chosenByUs = length == 0;
    recovery.chosen = analyseLength(stats, chosenByUs ? recovery.lengths.suggested : length);

    std::vector<KeyCandidate> candidates{{reducedKey(recovery.chosen.key), recovery.chosen.score}};
    const auto add = [&](const std::string& key, double score) {
        const std::string reduced = reducedKey(key);
        const auto same =
            std::find_if(candidates.begin(), candidates.end(), [&](const KeyCandidate& c) { return c.key == reduced; });
        if (same == candidates.end()) {
            candidates.push_back({reduced, score});
        } else if (same != candidates.begin()) {
            same->score = std::max(same->score, score);
        }
    };
    if (chosenByUs) {
        for (const LengthRow& row : recovery.lengths.rows) {
            add(row.key, row.score);
        }
    }
    // The chosen key with one column moved to its next best shift: where a short text leaves a
    // column in doubt, the right key is often one of these.
    const LanguageModel& model = modelOf(stats);
    SampleScorer scorer(model, stats.sample(), recovery.chosen.length);
    std::vector<int> shifts;
    for (const ColumnAnalysis& column : recovery.chosen.columns) {
        shifts.push_back(column.choice.shift);
    }
    const std::vector<ColumnCounts> counts = stats.columns(recovery.chosen.length);
    for (std::size_t j = 0; j < shifts.size(); ++j) {
        std::vector<double> scores = scorer.columnScores(static_cast<int>(j), shifts);
        const double current = scores[static_cast<std::size_t>(shifts[j])];
        scores[static_cast<std::size_t>(shifts[j])] = -INFINITY;
        const auto next = static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
        // A column without letters in the sample scores alike with every shift: no alternative.
        if (scores[static_cast<std::size_t>(next)] >= current) {
            continue;
        }
        std::vector<ColumnChoice> choices;
        for (const ColumnAnalysis& column : recovery.chosen.columns) {
            choices.push_back(column.choice);
        }
        choices[j] = {next, caseBitOf(caseVotes(counts[j], next, model.letters()))};
        const std::string key = keyFromColumns(stats.ring(), choices);
        add(key, keyScore(scores[static_cast<std::size_t>(next)], key, scorer, model.letters()));
    }
    std::stable_sort(candidates.begin() + 1, candidates.end(),
                     [](const KeyCandidate& a, const KeyCandidate& b) { return a.score > b.score; });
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
    return keyScore(scorer.score(shifts), key, scorer, model.letters());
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
