#include "ui/RecoveryRun.h"

#include "core/TextFile.h"

#include <string_view>

RecoveryRun runRecovery(const std::string& text, const CipherSettings& settings) {
    RecoveryRun run;
    auto stats = std::make_shared<CipherStatistics>(settings, CipherStatistics::MaxLength);
    // The hard lines hold the displayed lines' bytes in their order, and line breaks take no key
    // position: the key positions are those the transform gives.
    std::size_t analysed = 0;
    std::size_t previewed = 0;
    for (const std::string_view line : splitHardLines(text)) {
        if (run.previewLines.size() < RecoveryRun::PreviewLines && previewed < RecoveryRun::PreviewBytes) {
            run.previewLines.emplace_back(line.substr(0, RecoveryRun::PreviewBytes - previewed));
            previewed += line.size();
        }
        if (analysed >= RecoveryRun::AnalysedBytes)
            break;
        stats->addLine(line.substr(0, RecoveryRun::AnalysedBytes - analysed));
        analysed += line.size();
    }
    if (stats->letters() >= MinimumLetters)
        run.recovery = recoverKey(*stats);
    run.stats = std::move(stats);
    return run;
}
