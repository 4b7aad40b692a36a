#include "cli/Companion.h"

#include "cli/Language.h"
#include "cli/LineStream.h"
#include "cli/Messages.h"
#include "cli/ReadAhead.h"
#include "core/Cp1250.h"
#include "core/FileIo.h"
#include "core/ReplacedFile.h"
#include "core/TextFile.h"
#include "core/Utf8Decoder.h"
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
#include <optional>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace companion {

namespace {

const char* const Version = "vigenere " VIGENERE_VERSION;

// The ring and key origin that the options choose: the settings the windows' switches make.
CipherSettings cipherSettings(const Options& options) {
    return {options.english ? &Ring::english() : &Ring::hungarian(), options.fromZero};
}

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

    int descriptor() const { return m_fd; }
    const std::string& name() const { return m_name; }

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

// Reads INPUT as a load does (cut at the first byte 0; with --utf8 decoded to Windows-1250), splits
// it into hard lines and hands `sink` the lines, each followed by `lineEnd`, piece by piece.
template <typename Sink>
void streamLines(const Options& options, InputFile& input, KeyedTransform* transform, std::string_view lineEnd,
                 Sink&& sink) {
    ReadAhead pieces(input.descriptor(), input.name(), BufferSize);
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
            throw InputError(inputErrorMessage(lines.lineNumber(), lines.columnNumber()));
        if (last)
            size += lines.finish(out.data() + size);
        sink(std::string_view(out.data(), size));
    };

    for (std::string_view piece; !(piece = pieces.next()).empty();) {
        const std::size_t zero = piece.find('\0');
        take(piece.substr(0, zero), false);
        if (zero != std::string_view::npos)
            break;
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

// A number with a fixed count of decimals and the user's decimal separator.
std::string fixed(double value, int decimals) {
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    std::string number(text.data(), result.ptr);
    if (const std::size_t point = number.find('.'); point != std::string::npos)
        number.replace(point, 1, decimalPoint());
    return number;
}

} // namespace

void transformFile(const Options& options) {
    KeyedTransform transform(cipherSettings(options), options.key, options.command == Command::Decode ? -1 : +1);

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
    CipherStatistics stats(cipherSettings(options), std::max(options.maxLength, options.length));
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
    std::string table = std::string(tr("Key length")) + '\t' + tr("Index of coincidence") + '\t' +
                        tr("Kasiski repeats") + '\t' + tr("Score") + '\n';
    for (const LengthRow& row : report.rows) {
        table += std::to_string(row.length) + '\t' + fixed(row.coincidence, 4) + '\t' +
                 std::to_string(row.kasiskiFactors) + '\t' + fixed(row.score, 3) + '\n';
    }
    return table;
}

std::string methodLines(const Recovery& recovery) {
    if (recovery.method == KeyMethod::LetterCounts)
        return std::string(tr("The letter counts alone gave the key.")) + '\n';
    std::string lines = format(tr("Reading words changed the key the letter counts gave, %1$s, step by step:"),
                               {cp1250ToUtf8(recovery.countsKey)}) +
                        '\n' + tr("Key position") + '\t' + tr("Letter") + '\t' + tr("Became") + '\t' + tr("Gain") +
                        '\t' + tr("Key") + '\n';
    for (const KeyStep& step : recovery.steps) {
        lines += std::to_string(step.position + 1) + '\t' + cp1250ToUtf8(std::string(1, step.from)) + '\t' +
                 cp1250ToUtf8(std::string(1, step.to)) + '\t' + fixed(step.gain, 3) + '\t' + cp1250ToUtf8(step.key) +
                 '\n';
    }
    return lines;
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

namespace {

// Made again after the options' group is translated, so that it joins the other options.
void translateHelpFlag(CLI::App& app) {
    app.set_help_flag("-h,--help", tr("Print this help text and exit."));
}

// CLI11's own words in its help texts, through the catalogue.
void translateHelpWords(CLI::App& app) {
    const auto formatter = app.get_formatter();
    for (const char* word :
         {translatable("Usage"), translatable("OPTIONS"), translatable("SUBCOMMAND"), translatable("SUBCOMMANDS"),
          translatable("Positionals"), translatable("Needs"), translatable("REQUIRED")})
        formatter->label(word, tr(word));
    app.option_defaults()->group(tr("Options"));
    translateHelpFlag(app);
}

// A command of the companion, its options in the translated group.
CLI::App* addCommand(CLI::App& app, const char* name, const char* help) {
    CLI::App* command = app.add_subcommand(name, help)->group(tr("Subcommands"));
    translateHelpFlag(*command);
    return command;
}

// The key as typed (UTF-8) in Windows-1250 bytes; a usage error when it is empty or has a character
// that Windows-1250 lacks.
std::optional<std::string> keyBytes(const std::string& typed, Parsed& parsed) {
    std::string bytes;
    if (typed.empty()) {
        parsed.text = tr("The key must not be empty.");
    } else if (!Utf8Decoder().decode(typed, true, bytes)) {
        parsed.text = tr("The key holds a character that Windows-1250 cannot represent.");
    } else {
        return bytes;
    }
    parsed.exitCode = UsageFailure;
    return std::nullopt;
}

} // namespace

Parsed parseArguments(const std::vector<std::string>& args) {
    Parsed parsed;
    Options& o = parsed.options;
    std::string key;

    CLI::App app{tr("Vigenère cipher over the Hungarian or English alphabet ring, for Windows-1250 texts, "
                    "the letter counts of a text, and finding the key of an encoded text. INPUT and OUTPUT "
                    "default to standard input and output; \"-\" names them too."),
                 "vigenere"};
    translateHelpWords(app);
    app.set_version_flag("--version", Version, tr("Print the version and exit."));
    app.require_subcommand(1);
    app.footer(tr("Exit status: 0 success, 1 file error, 2 usage error."));

    const std::string input = tr("INPUT");
    const std::string inputHelp = tr("Input file (default: standard input).");
    const auto addInput = [&](CLI::App* command) { command->add_option(input, o.input, inputHelp)->type_name(""); };
    const char* const utf8Help = tr("INPUT is UTF-8.");
    const char* const englishHelp = tr("Use the English ring (default: the Hungarian ring).");
    const char* const fromZeroHelp = tr("Key shifts count from zero.");

    for (const auto& [name, help] :
         {std::pair{"encode", tr("Encode INPUT into OUTPUT.")}, std::pair{"decode", tr("Decode INPUT into OUTPUT.")}}) {
        CLI::App* sub = addCommand(app, name, help);
        sub->add_option("-k,--key", key, tr("The key, in UTF-8 (held as Windows-1250)."))
            ->type_name(tr("KEY"))
            ->required();
        sub->add_flag("--english", o.english, englishHelp);
        sub->add_flag("--from-zero", o.fromZero, fromZeroHelp);
        sub->add_flag("--utf8", o.utf8, tr("INPUT is UTF-8; OUTPUT is UTF-8 with LF line ends."));
        addInput(sub);
        sub->add_option(tr("OUTPUT"), o.output, tr("Output file (default: standard output)."))->type_name("");
    }
    CLI::App* stats = addCommand(app, "stats", tr("Count the letters A-Z of INPUT (capital, small, both)."));
    stats->add_flag("--utf8", o.utf8, utf8Help);
    CLI::Option* sort = stats->add_option("--sort", o.sortColumn, tr("Sort the rows by column 1, 2 or 3, descending."))
                            ->type_name("1|2|3")
                            ->check(CLI::IsMember({1, 2, 3}).description(""));
    stats->add_flag("--ascending", o.ascending, tr("Sort ascending instead."))->needs(sort);
    addInput(stats);

    CLI::App* crack =
        addCommand(app, "crack", tr("Find the key of an encoded INPUT; print the best keys, best first."));
    crack->footer(format(tr("Each key is printed on a line of its own: the key in UTF-8, TAB, its length, TAB, its "
                            "score (higher is better). A text with fewer than %s letters is an input error.\n"
                            "Exit status: 0 success, 1 file error or too few letters, 2 usage error."),
                         {std::to_string(MinimumLetters)}));
    const std::string maxLength = std::to_string(CipherStatistics::MaxLength);
    const CLI::Validator lengthRange = CLI::Range(1, CipherStatistics::MaxLength).description("");
    crack->add_flag("--english", o.english, englishHelp);
    crack->add_flag("--from-zero", o.fromZero, fromZeroHelp);
    crack->add_flag("--utf8", o.utf8, utf8Help);
    crack
        ->add_option("--length", o.length,
                     format(tr("Analyse this key length (1 to %s) instead of choosing one."), {maxLength}))
        ->type_name("N")
        ->check(lengthRange);
    crack
        ->add_option("--max-length", o.maxLength,
                     format(tr("Try key lengths up to this one (1 to %1$s, default %2$s)."),
                            {maxLength, std::to_string(CipherStatistics::DefaultMaxLength)}))
        ->type_name("N")
        ->check(lengthRange);
    crack->add_option("--top", o.top, tr("Print at most this many keys (1 to 100, default 5)."))
        ->type_name("K")
        ->check(CLI::Range(1, 100).description(""));
    crack->add_flag("--verbose", o.verbose,
                    tr("First print the key-length table and how the key was found to standard error."));
    addInput(crack);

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
        parsed.text = usageErrorMessage(e);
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
        if (auto bytes = keyBytes(key, parsed))
            o.key = std::move(*bytes);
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
    std::string message;
    try {
        if (o.command == Command::Stats) {
            const std::string table = statsTable(countFile(o), o.sortColumn, o.ascending);
            if (!(out << table << std::flush))
                throw fileError(FileFailure::Write, "-");
        } else if (o.command == Command::Crack) {
            const Recovery recovery = recoverKey(crackStatistics(o), o.length);
            if (o.verbose)
                err << lengthTable(recovery.lengths) << '\n' << methodLines(recovery) << std::flush;
            if (!(out << keyLines(recovery, o.top) << std::flush))
                throw fileError(FileFailure::Write, "-");
        } else {
            transformFile(o);
        }
        return Success;
    } catch (const FileError& e) {
        message = oneLine(fileErrorMessage(e));
    } catch (const InputError& e) {
        message = e.what();
    } catch (const TooFewLettersError& e) {
        message = tooFewLettersMessage(e.letters());
    }
    err << "vigenere: " << message << std::endl;
    return FileFailure;
}

} // namespace companion
