#pragma once
// One run of the key-recovery window's analysis, made to run off the GUI thread: it owns copies of
// everything it reads and hands back everything the window shows.

#include "analysis/KeyRecovery.h"
#include "core/Vigenere.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct RecoveryRun {
    // Texts longer than this are analysed by their beginning: the key is the same all along, and a
    // megabyte of text already settles every measure the window shows.
    static constexpr std::size_t AnalysedBytes = std::size_t{1} << 20;
    // What the result page decodes: the first lines, up to a few screens of text.
    static constexpr std::size_t PreviewLines = 12;
    static constexpr std::size_t PreviewBytes = 4000;

    std::shared_ptr<const CipherStatistics> stats;
    std::optional<Recovery> recovery;      // none when the text has too few letters
    std::vector<std::string> previewLines; // the first lines of the text, as they stand
};

// The statistics of `text` (Windows-1250, lines broken by CR LF) under `settings`, counted for key
// lengths up to CipherStatistics::MaxLength, and the recovery; the key lengths tried grow with the
// letters (candidateLimit).
RecoveryRun runRecovery(const std::string& text, const CipherSettings& settings);
