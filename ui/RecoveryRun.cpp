#include "ui/RecoveryRun.h"

#include "core/TextFile.h"

#include <algorithm>
#include <string_view>

int longestKeyLength(uint64_t letters) {
    return static_cast<int>(std::clamp<uint64_t>(letters / RecoveryRun::LettersPerLength,
                                                 CipherStatistics::DefaultMaxLength, CipherStatistics::MaxLength));
}

RecoveryRun runRecovery(const std::string& text, const CipherSettings& settings) {
    RecoveryRun run;
    const auto letters = static_cast<uint64_t>(
        std::count_if(text.begin(), text.end(), [&](char c) { return settings.ring->contains(c); }));
    auto stats = std::make_shared<CipherStatistics>(settings, longestKeyLength(letters));
    // The hard lines hold the displayed lines' bytes in their order, and line breaks take no key
    // position: the key positions are those the transform gives.
    std::size_t previewed = 0;
    for (const std::string_view line : splitHardLines(text)) {
        if (run.previewLines.size() < RecoveryRun::PreviewLines && previewed < RecoveryRun::PreviewBytes) {
            run.previewLines.emplace_back(line.substr(0, RecoveryRun::PreviewBytes - previewed));
            previewed += line.size();
        }
        stats->addLine(line);
    }
    if (stats->letters() >= MinimumLetters)
        run.recovery = recoverKey(*stats);
    run.stats = std::move(stats);
    return run;
}
