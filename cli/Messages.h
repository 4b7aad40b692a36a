#pragma once
// The companion's error messages in the user's language: the file errors of the core, a bad input
// character, a text too short to crack and the option parser's (CLI11's) usage errors.

#include <cstdint>
#include <string>

class FileError;

namespace CLI {
class ParseError;
}

namespace companion {

// `message` on one line: line breaks (a file name may hold them) become spaces.
std::string oneLine(std::string message);

std::string fileErrorMessage(const FileError& error);
// `line` and `column` are 1-based; the column counts characters.
std::string inputErrorMessage(uint64_t line, uint64_t column);
std::string tooFewLettersMessage(uint64_t letters);
// CLI11 words its errors in English; they are recognised by their wording and said again through
// the catalogue. A message of another wording stays as CLI11 gave it.
std::string usageErrorMessage(const CLI::ParseError& error);

} // namespace companion
