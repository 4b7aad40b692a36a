#pragma once
// Prose for the analysis tests (tests/common/Prose.h), decoded and counted as the key recovery
// sees it.

#include "analysis/CipherStatistics.h"
#include "core/MemoryLines.h"
#include "tests/common/Lines.h"
#include "tests/common/Prose.h"

#include <string>
#include <string_view>
#include <vector>

// The lines of `cipher` decoded with `key` by the core transform.
std::vector<std::string> decodedLines(const LineList& cipher, std::string_view key, const CipherSettings& settings);
CipherStatistics statisticsOf(const LineList& lines, const CipherSettings& settings,
                              int maxLength = CipherStatistics::DefaultMaxLength);
