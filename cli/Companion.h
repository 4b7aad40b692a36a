#pragma once
// The command-line companion `vigenere`: the cipher and the letter statistics of the windows for
// scripts, and key recovery (the analysis library) for encoded texts. Arguments are parsed here
// (CLI11); texts stream through a small ring of reused buffers, so the memory used does not grow
// with the input; a regular file is read ahead on a thread of its own (ReadAhead).
//
//   vigenere encode (-k KEY | --key KEY | --key=KEY) [--english] [--from-zero] [--utf8] [INPUT [OUTPUT]]
//   vigenere decode (same options)
//   vigenere stats [--utf8] [--sort 1|2|3 [--ascending]] [INPUT]
//   vigenere crack [--english] [--from-zero] [--utf8] [--length N] [--max-length N] [--top K] [--verbose]
//                  [INPUT]
//   vigenere --help | --version
//
// Exit status: 0 success, 1 a file or input error (also a text too short to crack), 2 a usage error.

#include "analysis/KeyRecovery.h"
#include "stats/BetuGyakorisag.h"

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace companion {

enum ExitCode { Success = 0, FileFailure = 1, UsageFailure = 2 };

// Bad arguments; what() is the message for the user.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input holds a character that cannot be taken (--utf8); names its line and column.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Command { None, Encode, Decode, Stats, Crack };

struct Options {
    Command command = Command::None;
    std::string key; // Windows-1250 bytes
    bool english = false;
    bool fromZero = false;
    bool utf8 = false;
    std::string input = "-";
    std::string output = "-";
    int sortColumn = 0; // 0: letter order
    bool ascending = false;
    int length = 0; // crack: the key length to analyse; 0: the one suggested
    int maxLength = CipherStatistics::DefaultMaxLength;
    int top = 5;
    bool verbose = false;
};

// What the arguments ask for. `exitCode` is set when parsing already finished the run: --help and
// --version print to `text` and give Success; a usage error gives UsageFailure and its message.
struct Parsed {
    Options options;
    int exitCode = -1;
    std::string text;
};
Parsed parseArguments(const std::vector<std::string>& args);

// Reads are made into buffers of this size, reused: small enough that the input and the transformed
// output stay in the processor's cache (measured faster than 256 KiB or 1 MiB).
inline constexpr std::size_t BufferSize = std::size_t{1} << 17;

// encode/decode: INPUT -> OUTPUT. Throws core's FileError, or InputError.
void transformFile(const Options& options);
// stats: the counts of INPUT's lines. Throws FileError or InputError.
TBetuGyakorisag countFile(const Options& options);
// The table printed by `stats`: a title row and the 26 letter rows, tab-separated, LF ends, in
// letter order or sorted by `sortColumn` (1 NagyDb, 2 KisDb, 3 Nagy+KisDb).
std::string statsTable(const TBetuGyakorisag& counts, int sortColumn, bool ascending);

// crack: the statistics of INPUT's lines, for key lengths up to the larger of --max-length and
// --length. Throws FileError or InputError.
CipherStatistics crackStatistics(const Options& options);
// The keys printed by `crack`: the `top` best, one a line: the key in UTF-8, TAB, its length, TAB,
// its score with three decimals (the user's decimal separator); LF ends.
std::string keyLines(const Recovery& recovery, int top);
// The table `crack --verbose` prints first: a title row in the user's language, then per candidate
// length the length, the average index of coincidence, the Kasiski factor count and the score of its
// best key.
std::string lengthTable(const KeyLengthReport& report);
// What `crack --verbose` prints after the table, a blank line between: which method found the key;
// where reading words changed the letter counts' key, that key and a title row, then per change the
// key position (from 1), the letter before and after, how much likelier the text reads after it (ln
// units, three decimals) and the whole key after it.
std::string methodLines(const Recovery& recovery);

// The whole program: parses, runs, reports on `err` as "vigenere: <message>", gives the exit code.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace companion
