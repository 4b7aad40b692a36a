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
    // What the result page decodes: the first lines, up to a few screens of text.
    static constexpr std::size_t PreviewLines = 12;
    static constexpr std::size_t PreviewBytes = 4000;
    // Key lengths beyond the usual 20 are tried once the text has this many letters for each: enough
    // for every column of the longest length to show its language.
    static constexpr uint64_t LettersPerLength = 100;

    std::shared_ptr<const CipherStatistics> stats; // of the whole text
    std::optional<Recovery> recovery;              // none when the text has too few letters
    std::vector<std::string> previewLines;         // the first lines of the text, as they stand
};

// The longest key length tried for a text of `letters` ring letters: 20, growing with the text up
// to CipherStatistics::MaxLength.
int longestKeyLength(uint64_t letters);

// The statistics of the whole of `text` (Windows-1250, lines broken by CR LF) under `settings`,
// counted for key lengths up to longestKeyLength, and the recovery.
RecoveryRun runRecovery(const std::string& text, const CipherSettings& settings);
