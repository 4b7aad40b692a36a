#include "analysis/ChoiceReasons.h"

#include "analysis/LanguageModel.h"

#include <algorithm>

namespace {

// In ln units over the sample, as a longer key length must win by over a shorter one.
constexpr double PlainMargin = 2.0;

} // namespace

std::vector<ColumnReason> columnReasons(const CipherStatistics& stats, std::span<const ColumnChoice> choices) {
    std::vector<ColumnReason> reasons;
    if (choices.empty())
        return reasons;
    const LanguageModel& model = LanguageModel::forRing(*stats.settings().ring);
    const std::vector<ColumnCounts> counts = stats.columns(static_cast<int>(choices.size()));
    const std::string key = keyFromColumns(stats.ring(), choices);
    double keyScore = 0;
    bool scored = false;
    for (std::size_t j = 0; j < choices.size(); ++j) {
        ColumnReason& reason = reasons.emplace_back();
        const std::vector<double> chi = chiSquared(counts[j], model);
        reason.bestFitShift = static_cast<int>(std::min_element(chi.begin(), chi.end()) - chi.begin());
        reason.caseVotes = caseVotes(counts[j], choices[j].shift, model.letters());
        if (reason.bestFitShift == choices[j].shift)
            continue;
        if (!scored) {
            keyScore = scoreKey(stats, key);
            scored = true;
        }
        std::vector<ColumnChoice> bestFit(choices.begin(), choices.end());
        bestFit[j] = {reason.bestFitShift, caseBitOf(caseVotes(counts[j], reason.bestFitShift, model.letters()))};
        reason.score = keyScore;
        reason.bestFitScore = scoreKey(stats, keyFromColumns(stats.ring(), bestFit));
    }
    return reasons;
}

PlainTextCheck checkPlainText(const CipherStatistics& stats, const Recovery& recovery) {
    PlainTextCheck check;
    check.zeroKey = std::string(1, stats.ring().keyLetter(0, 0));
    check.asItStands = scoreKey(stats, check.zeroKey);
    check.bestKey = recovery.candidates.empty() ? recovery.chosen.score : recovery.candidates.front().score;
    const double margin = stats.sample().empty() ? 0 : PlainMargin / static_cast<double>(stats.sample().size());
    check.looksPlain = check.asItStands >= check.bestKey - margin;
    return check;
}
