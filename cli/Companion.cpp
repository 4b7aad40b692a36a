#include "cli/Companion.h"

#include "cli/LineStream.h"
#include "cli/Utf8Decoder.h"
#include "core/Cp1250.h"
#include "core/FileIo.h"
#include "core/ReplacedFile.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "stats/LetterTable.h"
#include "stats/RacsRendez.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace companion {

namespace {

const char* const Version = "vigenere 1.0.0";

class InputFile {
public:
    // "-" is standard input. A named pipe is waited for, as any reader of a pipe does.
    explicit InputFile(const std::string& name)
        : m_name(name), m_file(name == "-" ? FileDescriptor() : openForReading(name, PipeWriter::Wait)),
          m_fd(m_file.isOpen() ? m_file.get() : STDIN_FILENO) {}

    // Whether `name` names the regular file being read (standard input included).
    bool isFile(const std::string& name) const {
        struct stat reading {};
        struct stat named {};
        return ::fstat(m_fd, &reading) == 0 && S_ISREG(reading.st_mode) && ::stat(name.c_str(), &named) == 0 &&
               named.st_dev == reading.st_dev && named.st_ino == reading.st_ino;
    }

    // 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size) { return readSome(m_fd, buffer, size, m_name); }

private:
    std::string m_name;
    FileDescriptor m_file; // nothing for standard input, which stays open
    int m_fd;
};

// The temporary file of a run, removed if the run is stopped by a signal (a file written in place
// stays as far as it was written).
char g_tempPath[PATH_MAX];
volatile std::sig_atomic_t g_tempActive = 0;

extern "C" void removeTempAndDie(int signal) {
    if (g_tempActive)
        ::unlink(g_tempPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// OUTPUT: standard output, or a file saved as the windows save. Where the save goes through a
// temporary file, the old file is replaced only when the run completes, so a failed run leaves it
// intact; where it is written in place (other names or another owner to keep, a folder that takes
// no new file), a failed run leaves it part-written. An OUTPUT that is the INPUT itself is always
// replaced through a temporary file: writing it in place would truncate it before it is read.
class OutputFile {
public:
    OutputFile(const std::string& name, const InputFile& input) {
        if (name == "-")
            return;
        m_file.emplace(name, input.isFile(name) ? ReplacedFile::InPlace::Never : ReplacedFile::InPlace::Allowed);
        const std::string& temp = m_file->tempPath();
        if (temp.empty())
            return;
        if (temp.size() >= sizeof g_tempPath)
            throw fileError(FileFailure::Create, name);
        std::memcpy(g_tempPath, temp.c_str(), temp.size() + 1);
        g_tempActive = 1;
        for (const int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, removeTempAndDie);
    }
    ~OutputFile() { g_tempActive = 0; }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes) {
        if (m_file) {
            m_file->write(bytes);
            return;
        }
        if (!writeAll(STDOUT_FILENO, bytes))
            throw fileError(FileFailure::Write, "-");
    }

    // The run completed: the output takes the place of the old file. No fsync: like cat, sed -i or
    // sort -o, a batch tool leaves flushing to the system; the rename alone already keeps a failed
    // run from touching the old file where a temporary file is used.
    void commit() {
        if (!m_file)
            return;
        m_file->commit(false);
        g_tempActive = 0;
    }

private:
    std::optional<ReplacedFile> m_file; // empty for standard output
};

std::string inputErrorMessage(const LineStream& lines) {
    return "A bemenet " + std::to_string(lines.lineNumber()) + ". sorának " + std::to_string(lines.columnNumber()) +
           ". oszlopában érvénytelen vagy Windows-1250 kódolásban nem ábrázolható karakter áll.";
}

// Reads INPUT as a load does (cut at the first byte 0; with --utf8 decoded to Windows-1250), splits
// it into hard lines and hands `sink` the lines, each followed by `lineEnd`, piece by piece.
template <typename Sink>
void streamLines(const Options& options, InputFile& input, KeyedTransform* transform, std::string_view lineEnd,
                 Sink&& sink) {
    // Allocated once and reused: fresh pages are slow to touch, and memory stays bounded.
    const auto buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
    std::string decoded;
    LineStream lines(transform, lineEnd);
    // Grown only when a piece needs more room: filling it afresh for each piece costs as much as
    // the transform.
    std::string out(lines.maxOutput(BufferSize), '\0');
    Utf8Decoder utf8;

    const auto take = [&](std::string_view piece, bool last) {
        std::string_view text = piece;
        bool valid = true;
        if (options.utf8) {
            valid = utf8.decode(piece, last, decoded);
            text = decoded;
        }
        if (out.size() < lines.maxOutput(text.size()))
            out.resize(lines.maxOutput(text.size()));
        std::size_t size = lines.feed(text, out.data());
        if (!valid)
            throw InputError(inputErrorMessage(lines));
        if (last)
            size += lines.finish(out.data() + size);
        sink(std::string_view(out.data(), size));
    };

    for (;;) {
        const std::size_t n = input.read(buffer.get(), BufferSize);
        if (n == 0)
            break;
        const void* zero = std::memchr(buffer.get(), 0, n);
        if (zero) {
            take(
                std::string_view(buffer.get(), static_cast<std::size_t>(static_cast<const char*>(zero) - buffer.get())),
                false);
            break;
        }
        take(std::string_view(buffer.get(), n), false);
    }
    take({}, true);
}

// The letter table as the evaluation window holds it: titles in row 0, the letters in rows 1-26.
class StatsGrid final : public TextGrid {
public:
    std::string cell(int column, int row) const override { return m_cells.at(column).at(row); }
    void setCell(int column, int row, const std::string& text) override { m_cells.at(column).at(row) = text; }

private:
    std::array<std::array<std::string, 27>, 4> m_cells;
};

std::string oneLine(std::string message) {
    for (char& c : message)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!message.empty() && message.back() == ' ')
        message.pop_back();
    return message;
}

// A number with a fixed count of decimals, whatever the locale.
std::string fixed(double value, int decimals) {
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    return std::string(text.data(), result.ptr);
}

} // namespace

void transformFile(const Options& options) {
    const CipherSettings settings{options.english ? &Ring::english() : &Ring::hungarian(), options.fromZero};
    KeyedTransform transform(settings, options.key, options.command == Command::Decode ? -1 : +1);

    InputFile input(options.input);
    OutputFile output(options.output, input);
    std::string utf8;
    streamLines(options, input, &transform, options.utf8 ? "\n" : "\r\n", [&](std::string_view text) {
        if (options.utf8) {
            utf8 = cp1250ToUtf8(text);
            output.write(utf8);
        } else {
            output.write(text);
        }
    });
    output.commit();
}

TBetuGyakorisag countFile(const Options& options) {
    TBetuGyakorisag counts{};
    // The lines joined with no breaks: exactly the bytes a count of the line list reads.
    InputFile input(options.input);
    streamLines(options, input, nullptr, "", [&](std::string_view text) { SzamlalHozza(text, counts); });
    return counts;
}

CipherStatistics crackStatistics(const Options& options) {
    const CipherSettings settings{options.english ? &Ring::english() : &Ring::hungarian(), options.fromZero};
    CipherStatistics stats(settings, std::max(options.maxLength, options.length));
    // Each line arrives followed by LF, perhaps in several pieces: the line breaks take no key position.
    InputFile input(options.input);
    streamLines(options, input, nullptr, "\n", [&](std::string_view text) {
        for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1)) {
            stats.addText(text.substr(0, lf));
            stats.endLine();
        }
        stats.addText(text);
    });
    return stats;
}

std::string keyLines(const Recovery& recovery, int top) {
    std::string lines;
    const std::size_t count = std::min(recovery.candidates.size(), static_cast<std::size_t>(top));
    for (std::size_t i = 0; i < count; ++i) {
        const KeyCandidate& candidate = recovery.candidates[i];
        lines += cp1250ToUtf8(candidate.key) + '\t' + std::to_string(candidate.key.size()) + '\t' +
                 fixed(candidate.score, 3) + '\n';
    }
    return lines;
}

std::string lengthTable(const KeyLengthReport& report) {
    std::string table = "Hossz\tKoincidencia\tKasiski\tPontszám\n";
    for (const LengthRow& row : report.rows) {
        table += std::to_string(row.length) + '\t' + fixed(row.coincidence, 4) + '\t' +
                 std::to_string(row.kasiskiFactors) + '\t' + fixed(row.score, 3) + '\n';
    }
    return table;
}

std::string statsTable(const TBetuGyakorisag& counts, int sortColumn, bool ascending) {
    StatsGrid grid;
    writeLetterTitles(grid);
    writeLetterRows(grid, counts);
    if (sortColumn >= 1 && sortColumn <= 3) {
        RacsRendez(
            grid, sortColumn, [&] { return !ascending; },
            [](const std::string& cells) { throw std::logic_error("letter table cell is not a number: " + cells); });
    }
    std::string table;
    for (int r = 0; r <= 26; ++r)
        table += grid.cell(0, r) + '\t' + grid.cell(1, r) + '\t' + grid.cell(2, r) + '\t' + grid.cell(3, r) + '\n';
    return table;
}

Parsed parseArguments(const std::vector<std::string>& args) {
    Parsed parsed;
    Options& o = parsed.options;
    std::string key;

    CLI::App app{"Vigenère cipher over the Hungarian or English alphabet ring, for Windows-1250 texts, "
                 "and the letter counts of a text. INPUT and OUTPUT default to standard input and "
                 "output; \"-\" names them too.",
                 "vigenere"};
    app.set_version_flag("--version", Version);
    app.require_subcommand(1);
    app.footer("Exit status: 0 success, 1 file error, 2 usage error.");

    for (const auto& [name, help] :
         {std::pair{"encode", "Encode INPUT into OUTPUT."}, std::pair{"decode", "Decode INPUT into OUTPUT."}}) {
        CLI::App* sub = app.add_subcommand(name, help);
        sub->add_option("-k,--key", key, "The key, in UTF-8 (held as Windows-1250).")->required();
        sub->add_flag("--english", o.english, "Use the English ring (default: the Hungarian ring).");
        sub->add_flag("--from-zero", o.fromZero, "Key shifts count from zero.");
        sub->add_flag("--utf8", o.utf8, "INPUT is UTF-8; OUTPUT is UTF-8 with LF line ends.");
        sub->add_option("INPUT", o.input, "Input file (default: standard input).");
        sub->add_option("OUTPUT", o.output, "Output file (default: standard output).");
    }
    CLI::App* stats = app.add_subcommand("stats", "Count the letters A-Z of INPUT (capital, small, both).");
    stats->add_flag("--utf8", o.utf8, "INPUT is UTF-8.");
    CLI::Option* sort = stats->add_option("--sort", o.sortColumn, "Sort the rows by column 1, 2 or 3, descending.")
                            ->check(CLI::IsMember({1, 2, 3}));
    stats->add_flag("--ascending", o.ascending, "Sort ascending instead.")->needs(sort);
    stats->add_option("INPUT", o.input, "Input file (default: standard input).");

    CLI::App* crack = app.add_subcommand("crack", "Find the key of an encoded INPUT; print the best keys, best first.");
    crack->footer(
        "Each key is printed on a line of its own: the key in UTF-8, TAB, its length, TAB, its score "
        "(higher is better). A text with fewer than " +
        std::to_string(MinimumLetters) +
        " letters is an input error.\nExit status: 0 success, 1 file error or too few letters, 2 usage error.");
    crack->add_flag("--english", o.english, "The English ring (default: the Hungarian ring).");
    crack->add_flag("--from-zero", o.fromZero, "Key shifts count from zero.");
    crack->add_flag("--utf8", o.utf8, "INPUT is UTF-8.");
    crack->add_option("--length", o.length, "Analyse this key length instead of choosing one.")
        ->check(CLI::Range(1, CipherStatistics::MaxLength));
    crack->add_option("--max-length", o.maxLength, "Try key lengths up to this one (default 20).")
        ->check(CLI::Range(1, CipherStatistics::MaxLength));
    crack->add_option("--top", o.top, "Print at most this many keys (default 5).")->check(CLI::Range(1, 100));
    crack->add_flag("--verbose", o.verbose, "First print the key-length table to standard error.");
    crack->add_option("INPUT", o.input, "Input file (default: standard input).");

    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::Success& e) {
        std::ostringstream text;
        std::ostringstream ignored;
        parsed.exitCode = app.exit(e, text, ignored) == 0 ? Success : UsageFailure;
        parsed.text = text.str();
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = UsageFailure;
        parsed.text = oneLine(e.what());
        return parsed;
    }

    if (app.got_subcommand("encode"))
        o.command = Command::Encode;
    else if (app.got_subcommand("decode"))
        o.command = Command::Decode;
    else if (app.got_subcommand("crack"))
        o.command = Command::Crack;
    else
        o.command = Command::Stats;

    if (o.command == Command::Encode || o.command == Command::Decode) {
        const auto bytes = utf8ToCp1250(key);
        if (key.empty()) {
            parsed.exitCode = UsageFailure;
            parsed.text = "A kulcs nem lehet üres.";
        } else if (!bytes) {
            parsed.exitCode = UsageFailure;
            parsed.text = "A kulcs Windows-1250 kódolásban nem ábrázolható karaktert tartalmaz.";
        } else {
            o.key = *bytes;
        }
    }
    return parsed;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Parsed parsed = parseArguments(args);
    if (parsed.exitCode == Success) {
        out << parsed.text << std::flush;
        return Success;
    }
    if (parsed.exitCode >= 0) {
        err << "vigenere: " << parsed.text << std::endl;
        return parsed.exitCode;
    }
    const Options& o = parsed.options;
    try {
        if (o.command == Command::Stats) {
            const std::string table = statsTable(countFile(o), o.sortColumn, o.ascending);
            if (!(out << table << std::flush))
                throw fileError(FileFailure::Write, "-");
        } else if (o.command == Command::Crack) {
            const Recovery recovery = recoverKey(crackStatistics(o), o.length);
            if (o.verbose)
                err << lengthTable(recovery.lengths) << std::flush;
            if (!(out << keyLines(recovery, o.top) << std::flush))
                throw fileError(FileFailure::Write, "-");
        } else {
            transformFile(o);
        }
        return Success;
    } catch (const FileError& e) {
        err << "vigenere: " << oneLine(e.what()) << std::endl;
    } catch (const InputError& e) {
        err << "vigenere: " << e.what() << std::endl;
    } catch (const TooFewLettersError& e) {
        err << "vigenere: " << e.what() << std::endl;
    }
    return FileFailure;
}

} // namespace companion
