// The companion's interface: arguments, exit codes, messages and files, mostly through the real
// executable.
#include "cli/Companion.h"
#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "tests/cli/TestInputs.h"
#include "tests/common/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using companion::Command;

namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// A fresh folder per test; the executable runs inside it.
class Companion : public testing::Test {
protected:
    fs::path path(const std::string& name) const { return m_dir / name; }

    // Runs `vigenere <arguments>` in the folder, standard input from `input`, with LANG=`locale` and
    // nothing else of the caller's locale settings (the Hungarian locale is made by the build).
    Result run(const std::string& arguments, std::string_view input = {}, const std::string& locale = "C") const {
        writeFile(path(".stdin"), input);
        const std::string command = "cd '" + m_dir.string() +
                                    "' && env -u LC_ALL -u LC_MESSAGES -u LC_NUMERIC -u LC_CTYPE -u LANGUAGE "
                                    "LOCPATH='" TEST_LOCPATH "' LANG=" +
                                    locale + " " + VIGENERE_EXE + " " + arguments + " <.stdin >.stdout 2>.stderr";
        const int status = std::system(command.c_str());
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(path(".stdout")), readFile(path(".stderr"))};
        for (const char* f : {".stdin", ".stdout", ".stderr"})
            fs::remove(path(f));
        return r;
    }

    // Every file in the folder (a leftover temporary file shows here).
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TemporaryFolder m_folder{"vigenere-test"};
    const fs::path& m_dir = m_folder.path();
};

// The windows' transform of `text` (hard lines), saved as the output area saves it.
std::string windowsTransform(std::string_view text, std::string_view key, int irany, bool english, bool fromZero) {
    MagyarABC = !english;
    Nullatol = fromZero;
    const MemoryLines input(text);
    MemoryLines output;
    SzovegKodol(input, key, irany, output, CipherSettings::fromSwitches());
    return output.text();
}

std::string linesWithCrLf(std::string_view text) {
    std::string out;
    for (const auto line : splitHardLines(text))
        out.append(line).append("\r\n");
    return out;
}

void expectOneMessageLine(const Result& r, const std::string& contains) {
    EXPECT_EQ(r.err.rfind("vigenere: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(contains), std::string::npos) << r.err;
}

TEST(Arguments, OptionsDefaultsAndDash) {
    struct Eset {
        std::vector<std::string> args;
        companion::Options want;
    };
    using O = companion::Options;
    const std::vector<Eset> cases = {
        {{"encode", "-k", "abc"}, O{Command::Encode, "abc", false, false, false, "-", "-", 0, false}},
        {{"decode", "--key=\xC3\xA1\xC5\x91", "--english", "--from-zero", "--utf8", "in", "out"},
         O{Command::Decode, "\xE1\xF5", true, true, true, "in", "out", 0, false}},
        {{"encode", "in.txt", "--key", "k"}, O{Command::Encode, "k", false, false, false, "in.txt", "-", 0, false}},
        {{"encode", "-k", "x", "-", "out"}, O{Command::Encode, "x", false, false, false, "-", "out", 0, false}},
        {{"stats"}, O{Command::Stats, "", false, false, false, "-", "-", 0, false}},
        {{"stats", "--utf8", "--sort", "3", "f"}, O{Command::Stats, "", false, false, true, "f", "-", 3, false}},
        {{"stats", "--sort=2", "--ascending", "-"}, O{Command::Stats, "", false, false, false, "-", "-", 2, true}},
        {{"crack"}, O{Command::Crack, "", false, false, false, "-", "-", 0, false, 0, 20, 5, false}},
        {{"crack", "--english", "--from-zero", "--utf8", "--length", "7", "--max-length=30", "--top", "3", "--verbose",
          "in"},
         O{Command::Crack, "", true, true, true, "in", "-", 0, false, 7, 30, 3, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const auto p = companion::parseArguments(c.args);
        ASSERT_EQ(p.exitCode, -1) << p.text;
        const auto& o = p.options;
        EXPECT_EQ(o.command, c.want.command);
        EXPECT_EQ(o.key, c.want.key);
        EXPECT_EQ(o.english, c.want.english);
        EXPECT_EQ(o.fromZero, c.want.fromZero);
        EXPECT_EQ(o.utf8, c.want.utf8);
        EXPECT_EQ(o.input, c.want.input);
        EXPECT_EQ(o.output, c.want.output);
        EXPECT_EQ(o.sortColumn, c.want.sortColumn);
        EXPECT_EQ(o.ascending, c.want.ascending);
        EXPECT_EQ(o.length, c.want.length);
        EXPECT_EQ(o.maxLength, c.want.maxLength);
        EXPECT_EQ(o.top, c.want.top);
        EXPECT_EQ(o.verbose, c.want.verbose);
    }
}

// Usage errors, each with a part of its message.
const std::vector<std::pair<std::string, std::string>> UsageErrors = {
    {"", "encode, decode, stats or crack"},
    {"encode", "--key"},
    {"decode in out", "--key"},
    {"encode -k ''", "The key must not be empty."},
    {"encode --key=", "--key"},
    {"encode -k 'a\xE2\x9C\x93'", "Windows-1250 cannot represent"},
    {"encode -k '\xC3('", "Windows-1250 cannot represent"}, // malformed
    {"encode -k x a b c", "c"},
    {"encode -k x --bogus", "--bogus"},
    {"stats -k x", "-k"},
    {"stats --english", "--english"},
    {"stats a b", "b"},
    {"stats --sort 4", "--sort"},
    {"stats --sort x", "--sort"},
    {"stats --ascending", "--sort"},
    {"crack -k x", "-k"},
    {"crack --length 0", "--length"},
    {"crack --length 101", "--length"},
    {"crack --max-length 0", "--max-length"},
    {"crack --top 0", "--top"},
    {"crack --top x", "--top"},
    {"crack a b", "b"},
    {"crack --sort 1", "--sort"},
    {"encode -k x --verbose", "--verbose"},
};

TEST_F(Companion, UsageErrorsExitTwoWithOneLine) {
    for (const auto& [arguments, message] : UsageErrors) {
        SCOPED_TRACE(arguments);
        const Result r = run(arguments, "text");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        expectOneMessageLine(r, message);
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(Companion, HelpAndVersion) {
    const Result version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vigenere " PROJECT_VERSION "\n");

    const Result help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"encode", "decode", "stats", "crack"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(run("encode --help").exitCode, 0);
    const Result crackHelp = run("crack --help");
    EXPECT_EQ(crackHelp.exitCode, 0);
    for (const char* option : {"--length", "--max-length", "--top", "--verbose", "--utf8", "--from-zero"})
        EXPECT_NE(crackHelp.out.find(option), std::string::npos) << option;
}

const std::string Hungarian = "hu_HU.UTF-8";

// The options a help text names.
std::set<std::string> optionsNamed(const std::string& help) {
    std::set<std::string> options;
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2))
        options.insert(help.substr(at, help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2) - at));
    return options;
}

TEST_F(Companion, HelpSpeaksTheLocalesLanguage) {
    for (const char* arguments : {"--help", "encode --help", "stats --help", "crack --help"}) {
        SCOPED_TRACE(arguments);
        const Result english = run(arguments);
        const Result hungarian = run(arguments, {}, Hungarian);
        ASSERT_EQ(hungarian.exitCode, 0);
        EXPECT_EQ(hungarian.err, "");
        EXPECT_EQ(english.out.find("Usage: vigenere"), english.out.find('\n') + 1) << english.out;
        EXPECT_EQ(hungarian.out.find("Használat: vigenere"), hungarian.out.find('\n') + 1) << hungarian.out;
        EXPECT_NE(hungarian.out.find("Kilépési kód: 0 siker"), std::string::npos);
        // CLI11's own words are translated too.
        for (const char* word :
             {"Usage", "OPTIONS", "Options", "Positionals", "REQUIRED", "Needs", "Print this help", "INPUT", "default"})
            EXPECT_EQ(hungarian.out.find(word), std::string::npos) << word << " in\n" << hungarian.out;
        EXPECT_EQ(optionsNamed(hungarian.out), optionsNamed(english.out));
    }
}

TEST_F(Companion, ErrorsSpeakTheLocalesLanguage) {
    writeFile(path("short.txt"), "abc");
    writeFile(path("bad.txt"), "ok\r\nab✓");
    struct Eset {
        std::string arguments;
        int exitCode;
        std::string english;
        std::string hungarian;
    };
    const std::vector<Eset> cases = {
        {"encode", 2, "The option --key is needed.", "Hiányzik a kötelező --key kapcsoló."},
        {"stats --sort 4", 2, "--sort: the value 4 is not one of 1,2,3.",
         "--sort: a megadott érték (4) nincs ezek között: 1,2,3."},
        {"encode -k ''", 2, "The key must not be empty.", "A kulcs nem lehet üres."},
        {"stats missing.txt", 1, "Unable to open file \"missing.txt\"", "A fájl nem nyitható meg: „missing.txt”."},
        {"encode --utf8 -k x bad.txt", 1,
         "Character 3 of line 2 of the input is invalid or cannot be written in Windows-1250.",
         "A bemenet 2. sorának 3. karaktere érvénytelen, vagy Windows-1250 kódolásban nem ábrázolható."},
        {"crack short.txt", 1, "The text has only 3 letters; finding the key needs at least 20.",
         "A szövegben csak 3 betű van; a kulcsfejtéshez legalább 20 kell."},
    };
    for (const auto& c : cases) {
        for (const auto& [locale, message] :
             {std::pair<std::string, std::string>{"C", c.english}, {Hungarian, c.hungarian}}) {
            SCOPED_TRACE(c.arguments + " under " + locale);
            const Result r = run(c.arguments, {}, locale);
            EXPECT_EQ(r.exitCode, c.exitCode);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "vigenere: " + message + "\n");
        }
    }
    // No usage error keeps CLI11's English under the Hungarian locale.
    for (const auto& [arguments, message] : UsageErrors) {
        SCOPED_TRACE(arguments);
        const Result r = run(arguments, "text", Hungarian);
        EXPECT_EQ(r.exitCode, 2);
        expectOneMessageLine(r, "");
        for (const char* english : {"required", "expected", "not in", "requires", "Value", "missing", "subcommand"})
            EXPECT_EQ(r.err.find(english), std::string::npos) << r.err;
    }
}

TEST_F(Companion, FileErrorsExitOneWithTheCoresMessages) {
    writeFile(path("in.txt"), "abc");
    fs::create_directory(path("folder"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"encode -k x missing.txt", "Unable to open file \"missing.txt\""},
        {"stats missing.txt", "Unable to open file \"missing.txt\""},
        {"crack missing.txt", "Unable to open file \"missing.txt\""},
        {"crack folder", "Unable to open file \"folder\""},
        {"encode -k x in.txt no/such/out.txt", "Unable to create file \"no/such/out.txt\""},
        {"encode -k x folder", "Unable to open file \"folder\""},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        const Result r = run(arguments);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        expectOneMessageLine(r, message);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"folder", "in.txt"}));
}

TEST_F(Companion, EncodeDecodeRoundTripThroughFilesMatchesTheWindows) {
    // More than a buffer's worth, so pieces, CR LF pairs and the key cross buffer boundaries.
    std::mt19937 rng(7);
    std::string text(companion::BufferSize + 12345, ' ');
    for (char& ch : text) {
        ch = static_cast<char>(1 + rng() % 255);
        if (rng() % 40 == 0)
            ch = '\n';
    }
    text += "\r\nvége";
    const std::string key = "Kulcs\xF5 !"; // one byte outside the ring
    const std::string keyArg = "'Kulcs\xC5\x91 !'";

    for (const auto& [flags, english, fromZero] :
         {std::tuple{"", false, false}, std::tuple{"--english", true, false}, std::tuple{"--from-zero", false, true}}) {
        SCOPED_TRACE(flags);
        writeFile(path("in.txt"), text);
        ASSERT_EQ(run(std::string("encode ") + flags + " -k " + keyArg + " in.txt out.txt").exitCode, 0);
        const std::string encoded = readFile(path("out.txt"));
        EXPECT_EQ(encoded, windowsTransform(text, key, +1, english, fromZero));
        EXPECT_NE(encoded, readFile(path("in.txt")));

        const Result back = run(std::string("decode ") + flags + " --key=" + keyArg + " - -", encoded);
        EXPECT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(back.out, linesWithCrLf(text));
    }
}

TEST_F(Companion, OutputReplacesTheFileWholeKeepingItsPermissions) {
    writeFile(path("f.txt"), "abc\n");
    ::chmod(path("f.txt").c_str(), 0640);
    writeFile(path("out.txt"), std::string(5000, 'x'));
    ::chmod(path("out.txt").c_str(), 0604);

    ASSERT_EQ(run("encode -k b f.txt out.txt").exitCode, 0);
    EXPECT_EQ(readFile(path("out.txt")), "CE\xC9\r\n"); // Hungarian ring: "b" shifts by 38, past the capitals
    EXPECT_EQ(fs::status(path("out.txt")).permissions(), fs::perms(0604));

    ASSERT_EQ(run("encode -k b f.txt f.txt").exitCode, 0) << "the input itself as output";
    EXPECT_EQ(readFile(path("f.txt")), "CE\xC9\r\n");
    EXPECT_EQ(fs::status(path("f.txt")).permissions(), fs::perms(0640));
    EXPECT_EQ(files(), (std::vector<std::string>{"f.txt", "out.txt"}));

    fs::create_symlink("out.txt", path("link.txt"));
    ASSERT_EQ(run("decode -k b f.txt link.txt").exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(path("link.txt")));
    EXPECT_EQ(readFile(path("out.txt")), "abc\r\n");

    // A device is written to, never replaced.
    ASSERT_EQ(run("encode -k b f.txt /dev/null").exitCode, 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(Companion, OutputThatIsTheLinkedInputIsReadBeforeItIsReplaced) {
    // A file with another name is written in place, which would truncate the input before its first
    // read: the companion must replace it through a temporary file instead.
    for (const char* output : {"f.txt", "g.txt"}) {
        SCOPED_TRACE(output);
        writeFile(path("f.txt"), "abc\n");
        fs::remove(path("g.txt"));
        fs::create_hard_link(path("f.txt"), path("g.txt"));
        ASSERT_EQ(run(std::string("encode -k b f.txt ") + output).exitCode, 0);
        EXPECT_EQ(readFile(path(output)), "CE\xC9\r\n");
        EXPECT_EQ(files(), (std::vector<std::string>{"f.txt", "g.txt"}));
    }
}

TEST_F(Companion, InputIsCutAtTheFirstByteZero) {
    const Result r = run("encode --english -k a", std::string("ab\r\nc\0d\r\nAAAA", 13));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "BC\r\nD\r\n"); // English ring: "a" shifts by 27
    const Result s = run("stats --sort 1", std::string("B\0AAAA", 6));
    EXPECT_EQ(s.out.substr(0, s.out.find('\n', s.out.find('\n') + 1) + 1),
              "Jel\tNagyDb\tKisDb\tNagy+KisDb\nB\t1\t0\t1\n");
}

TEST_F(Companion, Utf8InputAndOutput) {
    const std::string text =
        "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91\r\nt\xC3\xBCk\xC3\xB6r\xE2\x82\xAC\rf\xC3\xBAr\xC3\xB3g\xC3\xA9p";
    const Result enc = run("encode --utf8 -k 'kulcsszó'", text);
    ASSERT_EQ(enc.exitCode, 0) << enc.err;
    EXPECT_EQ(std::count(enc.out.begin(), enc.out.end(), '\n'), 3);
    EXPECT_EQ(enc.out.find('\r'), std::string::npos);
    const Result dec = run("decode --utf8 -k 'kulcsszó'", enc.out);
    EXPECT_EQ(dec.out,
              "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91\nt\xC3\xBCk\xC3\xB6r\xE2\x82\xAC\nf\xC3\xBAr\xC3\xB3g\xC3\xA9p\n");
    // the same letters counted as Windows-1250
    const Result stats = run("stats --utf8", text);
    EXPECT_NE(stats.out.find("\nR\t0\t4\t4\n"), std::string::npos) << stats.out;
}

TEST_F(Companion, Utf8ErrorNamesLineAndColumnAndLeavesNoOutput) {
    struct Eset {
        std::string input;
        std::string position;
    };
    const std::vector<Eset> cases = {
        {"els\xC5\x91 sor\r\nm\xC3\xA1sodik \xE2\x9C\x93", "Character 9 of line 2 "}, // check mark
        {"a\rb\nc\xD0\xB6", "Character 2 of line 3 "},                                // Cyrillic
        {"\xF0\x9F\x98\x80", "Character 1 of line 1 "},                               // emoji
        {"ok\n\nab\xC3(", "Character 3 of line 3 "},                                  // malformed
        {"ok\xC3", "Character 3 of line 1 "},                                         // cut short at the end
        {std::string(companion::BufferSize - 1, 'a') + "\r\n\xE2\x82", "Character 1 of line 2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        writeFile(path("out.txt"), "old");
        writeFile(path("in.txt"), c.input);
        const Result r = run("encode --utf8 -k x in.txt out.txt");
        EXPECT_EQ(r.exitCode, 1);
        expectOneMessageLine(r, c.position);
        EXPECT_EQ(readFile(path("out.txt")), "old");
        EXPECT_EQ(files(), (std::vector<std::string>{"in.txt", "out.txt"}));

        for (const char* command : {"stats --utf8 in.txt", "crack --utf8 in.txt"}) {
            const Result s = run(command);
            EXPECT_EQ(s.exitCode, 1) << command;
            EXPECT_EQ(s.out, "") << command;
            expectOneMessageLine(s, c.position);
        }
    }
}

TEST_F(Companion, FailureLateInALargeInputLeavesTheOldFileWhole) {
    // Megabytes already written to the temporary file when the bad character comes.
    std::string text;
    while (text.size() < 5 * companion::BufferSize)
        text += "Teljesen rendben l\xC3\xA9v\xC5\x91 sor.\n";
    text += "\xE2\x9C\x93";
    writeFile(path("in.txt"), text);
    writeFile(path("out.txt"), "old");
    const Result r = run("encode --utf8 -k x in.txt out.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readFile(path("out.txt")), "old");
    EXPECT_EQ(files(), (std::vector<std::string>{"in.txt", "out.txt"}));
}

TEST(StatsTable, LetterOrderAndSortedRows) {
    TBetuGyakorisag counts{};
    for (const char ch : std::string("Alad\xE1rBAB"))
        ++counts[static_cast<unsigned char>(ch)];

    const std::string plain = companion::statsTable(counts, 0, false);
    std::string want = "Jel\tNagyDb\tKisDb\tNagy+KisDb\n";
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string counts3 = c == 'A'                           ? "2\t1\t3"
                                    : c == 'B'                         ? "2\t0\t2"
                                    : c == 'D' || c == 'L' || c == 'R' ? "0\t1\t1"
                                                                       : "0\t0\t0";
        want += std::string(1, c) + "\t" + counts3 + "\n";
    }
    EXPECT_EQ(plain, want);

    const auto letters = [](const std::string& table) {
        std::string s;
        for (std::size_t at = table.find('\n'); at + 1 < table.size(); at = table.find('\n', at + 1))
            s += table[at + 1];
        return s;
    };
    // The letter-table sort: unstable, so ties are not in letter order.
    EXPECT_EQ(letters(companion::statsTable(counts, 3, false)), "ABDLRFGHIJKCMNOPQESTUVWXYZ");
    EXPECT_EQ(letters(companion::statsTable(counts, 3, true)), "CEFGHIJKMNOPQSTUVWXYZRDLBA");
    EXPECT_EQ(letters(companion::statsTable(counts, 2, true)), "BCEFGHIJKMNOPQSTUVWXYZLDAR");
}

TEST_F(Companion, StatsThroughTheExecutable) {
    writeFile(path("in.txt"), "Alad\xE1r\r\nBAB\r\n");
    const Result plain = run("stats in.txt");
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
    TBetuGyakorisag counts{};
    for (const char ch : std::string("Alad\xE1rBAB"))
        ++counts[static_cast<unsigned char>(ch)];
    EXPECT_EQ(plain.out, companion::statsTable(counts, 0, false));
    EXPECT_EQ(run("stats --sort 3 -", "Alad\xE1r\nBAB").out, companion::statsTable(counts, 3, false));
    EXPECT_EQ(run("stats --sort 3 --ascending", "Alad\xE1r\rBAB").out, companion::statsTable(counts, 3, true));
}

// The first lines of an evaluation text of the analysis, Windows-1250 with CR LF.
std::string proseLines(const char* file, std::size_t lines) {
    const std::string text = readFile(fs::path(ANALYSIS_TESTDATA) / file);
    std::size_t end = 0;
    for (std::size_t i = 0; i < lines; ++i)
        end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

std::string withLf(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The lines of `crack`'s output, each split at its tabs.
std::vector<std::vector<std::string>> fieldsOf(const std::string& out) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string>& fields = lines.emplace_back(1);
        for (const char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
    }
    return lines;
}

bool isScore(const std::string& field) {
    const std::size_t point = field.find('.');
    return point != std::string::npos && field.size() - point == 4 &&
           field.find_first_not_of("-0123456789.") == std::string::npos;
}

TEST_F(Companion, CrackPrintsKeysThatDecodeTheText) {
    struct Eset {
        const char* flags;
        const char* file;
        std::string keyArg; // UTF-8, as typed
        bool utf8Input;
    };
    const std::vector<Eset> cases = {
        {"", "hu-prose.txt", "Titkos", false},
        {"--from-zero", "hu-prose.txt", "kulcssz\xC3\xB3", false},
        {"--english", "en-prose.txt", "Lemon", false},
        {"--english --from-zero --utf8", "en-prose.txt", "VigenereKey", true},
        {"--utf8", "hu-prose.txt", "\xC3\x81rv\xC3\xADz", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " " + c.keyArg);
        const std::string plain = proseLines(c.file, 8);
        writeFile(path("plain.txt"), c.utf8Input ? cp1250ToUtf8(plain) : plain);
        ASSERT_EQ(run(std::string("encode ") + c.flags + " -k '" + c.keyArg + "' plain.txt c.txt").exitCode, 0);

        const Result r = run(std::string("crack ") + c.flags + " c.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto lines = fieldsOf(r.out);
        ASSERT_EQ(lines.size(), 5u) << r.out;
        std::set<std::string> keys;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 3u) << r.out;
            const auto key = utf8ToCp1250(lines[i][0]);
            ASSERT_TRUE(key.has_value()) << "the key is printed in UTF-8";
            EXPECT_EQ(lines[i][1], std::to_string(key->size()));
            EXPECT_TRUE(isScore(lines[i][2])) << lines[i][2];
            EXPECT_TRUE(keys.insert(lines[i][0]).second) << "keys differ";
            if (i >= 2) {
                EXPECT_LE(std::stod(lines[i][2]), std::stod(lines[i - 1][2])) << "best first";
            }
        }
        EXPECT_EQ(lines[0][0], c.keyArg);
        // The printed key pasted back into decode gives the text again.
        const Result back = run(std::string("decode ") + c.flags + " -k '" + lines[0][0] + "' c.txt");
        EXPECT_EQ(back.out, c.utf8Input ? cp1250ToUtf8(withLf(plain)) : plain);
    }
}

TEST_F(Companion, CrackLengthTopAndTheVerboseTable) {
    writeFile(path("plain.txt"), proseLines("hu-prose.txt", 8));
    ASSERT_EQ(run("encode -k Titkos plain.txt c.txt").exitCode, 0);

    const Result verbose = run("crack --verbose --max-length 8 c.txt");
    ASSERT_EQ(verbose.exitCode, 0);
    const std::size_t tableEnd = verbose.err.find("\n\n") + 1;
    const auto table = fieldsOf(verbose.err.substr(0, tableEnd));
    ASSERT_EQ(table.size(), 9u) << verbose.err;
    // Eight lines of prose: the letter counts settle every column.
    EXPECT_EQ(verbose.err.substr(tableEnd), "\nThe letter counts alone gave the key.\n");
    EXPECT_EQ(table[0], (std::vector<std::string>{"Key length", "Index of coincidence", "Kasiski repeats", "Score"}));
    for (std::size_t length = 1; length <= 8; ++length) {
        const std::vector<std::string>& row = table[length];
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(row[0], std::to_string(length));
        // Columns of one key letter keep the coincidence of Hungarian (about 0.053); the others mix.
        EXPECT_EQ(std::stod(row[1]) > 0.045, length == 6) << verbose.err;
        EXPECT_EQ(row[2].find_first_not_of("0123456789"), std::string::npos);
        EXPECT_TRUE(isScore(row[3])) << row[3];
    }
    EXPECT_EQ(fieldsOf(verbose.out).at(0).at(0), "Titkos");

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--top 2", "Titkos\t6\t"},
        {"--top 1 --length 12", "Titkos\t6\t"},
        {"--top 1 --length 30", "Titkos\t6\t"}, // beyond the default longest length: a multiple still reduces
        {"--top 1 --max-length 5", ""},         // the key length is out of reach
    };
    for (const auto& [flags, first] : cases) {
        SCOPED_TRACE(flags);
        const Result r = run("crack " + flags + " c.txt");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = fieldsOf(r.out);
        EXPECT_EQ(lines.size(), flags.find("--top 2") != std::string::npos ? 2u : 1u);
        if (!first.empty())
            EXPECT_EQ(r.out.substr(0, first.size()), first);
        else
            EXPECT_NE(lines.at(0).at(0), "Titkos");
    }
    const Result four = run("crack --length 4 --top 3 c.txt");
    for (const auto& line : fieldsOf(four.out))
        EXPECT_EQ(line.at(1), "4") << "keys of the length asked for";
}

TEST_F(Companion, CrackNumbersTakeTheLocalesDecimalSeparator) {
    writeFile(path("plain.txt"), proseLines("hu-prose.txt", 8));
    ASSERT_EQ(run("encode -k Titkos plain.txt c.txt").exitCode, 0);
    const Result english = run("crack --verbose --max-length 6 --top 2 c.txt");
    const Result hungarian = run("crack --verbose --max-length 6 --top 2 c.txt", {}, Hungarian);
    ASSERT_EQ(hungarian.exitCode, 0) << hungarian.err;
    const auto hungarianTable = fieldsOf(hungarian.err.substr(0, hungarian.err.find("\n\n") + 1));
    ASSERT_EQ(hungarianTable.size(), 7u) << hungarian.err;
    EXPECT_EQ(hungarianTable[0],
              (std::vector<std::string>{"Kulcshossz", "Egyezési index", "Kasiski-ismétlődések", "Pontszám"}));
    // The same numbers, with a decimal comma in place of the point.
    const auto afterTitles = [](const std::string& err) {
        return err.substr(err.find('\n') + 1, err.find("\n\n") - err.find('\n'));
    };
    for (const auto& [c, hu] :
         {std::pair{afterTitles(english.err), afterTitles(hungarian.err)}, std::pair{english.out, hungarian.out}}) {
        std::string withComma = c;
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        EXPECT_NE(c.find('.'), std::string::npos) << c;
        EXPECT_EQ(c.find(','), std::string::npos) << c;
        EXPECT_EQ(hu, withComma);
    }
}

// A sentence or two: reading words changes the letter counts' key, and the steps show how, each
// change on a line, the last giving the key printed first.
TEST_F(Companion, CrackVerboseShowsHowWordsChangedTheCountsKey) {
    const std::string plain = "Holnap reggel kor\xE1n indulunk a t\xF3hoz kir\xE1ndulni, ha nem esik az es\xF5.\r\n";
    writeFile(path("plain.txt"), plain);
    ASSERT_EQ(run("encode -k Titok plain.txt c.txt").exitCode, 0);
    for (const auto& [language, lead] :
         {std::pair{std::string("C"), std::string("Reading words changed the key the letter counts gave, ")},
          std::pair{std::string(Hungarian),
                    std::string("A bet\xC5\xB1sz\xC3\xA1ml\xC3\xA1l\xC3\xA1s kulcs\xC3\xA1t (")}}) {
        SCOPED_TRACE(language);
        const Result r = run("crack --verbose c.txt", {}, language);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(fieldsOf(r.out).at(0).at(0), "Titok");
        const std::string method = r.err.substr(r.err.find("\n\n") + 2);
        EXPECT_EQ(method.substr(0, lead.size()), lead) << method;
        const auto steps = fieldsOf(method);
        ASSERT_GE(steps.size(), 3u) << method;
        EXPECT_EQ(steps[1].size(), 5u) << "the title row";
        std::set<std::string> positions;
        for (std::size_t i = 2; i < steps.size(); ++i) {
            ASSERT_EQ(steps[i].size(), 5u) << method;
            const int position = std::stoi(steps[i][0]);
            EXPECT_TRUE(position >= 1 && position <= 5) << method;
            EXPECT_TRUE(positions.insert(steps[i][0]).second) << "each position changes once";
            EXPECT_NE(steps[i][1], steps[i][2]);
            std::string gain = steps[i][3];
            std::replace(gain.begin(), gain.end(), ',', '.');
            EXPECT_TRUE(isScore(gain)) << steps[i][3];
            EXPECT_EQ(steps[i][4].size(), 5u);
        }
        EXPECT_EQ(steps.back()[4], "Titok");
    }
}

TEST_F(Companion, CrackNamesHowFewLettersATextHas) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "vigenere: The text has only 3 letters; finding the key needs at least 20.\n"},
        {"a", "vigenere: The text has only 1 letter; finding the key needs at least 20.\n"},
        {"", "vigenere: The text has no letters; finding the key needs at least 20.\n"},
        {"12, 34!\r\n\r\n...", "vigenere: The text has no letters;"},
        {std::string(19, 'x') + "\r\n", "only 19 letters"},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input);
        const Result r = run("crack", input);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        expectOneMessageLine(r, message);
    }
    // Accented letters are outside the English ring.
    const Result english = run("crack --english --utf8", "\xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6r");
    EXPECT_EQ(english.exitCode, 1);
    expectOneMessageLine(english, "only 8 letters");
}

// The companion's argument vector for a spawn: its name, then `arguments`, which it points into.
std::vector<char*> companionArgv(std::vector<std::string>& arguments) {
    arguments.insert(arguments.begin(), "vigenere");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs the executable with `arguments`, standard input fed with `total` bytes of repeated `block`
// through a pipe, standard output to /dev/null; gives the exit status and the peak resident KiB.
std::pair<int, long> runOnPipe(std::vector<std::string> arguments, const std::string& block, std::size_t total) {
    int toChild[2];
    if (::pipe(toChild) != 0)
        return {-1, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = companionArgv(arguments);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VIGENERE_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    if (spawned != 0) {
        ::close(toChild[1]);
        return {-1, 0};
    }
    for (std::size_t sent = 0; sent < total;) {
        const ssize_t n = ::write(toChild[1], block.data(), std::min(block.size(), total - sent));
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(toChild[1]);

    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return {-1, 0};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

TEST(Streaming, LargeInputThroughAPipeInBoundedMemory) {
    std::string block;
    while (block.size() < (1 << 20))
        block += "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n";
    const auto [status, peak] = runOnPipe({"encode", "-k", "kulcs"}, block, 200u << 20);
    EXPECT_EQ(status, 0);
    EXPECT_LT(peak, 64 * 1024) << "peak resident KiB";
}

TEST(Streaming, CrackReadsALargeInputInBoundedMemory) {
    // Smaller than the encode's input, as the analysis does more work per byte and this runs in debug
    // builds too. The program's fixed cost (under the sanitizers their runtime's, some 40 MB) is what
    // a 1 MB input costs; forty times as much input adds well under half its size. Few key lengths
    // keep it quick.
    std::string block;
    while (block.size() < (1 << 20))
        block += "Kiss \xC9va \xE9s Nagy \xD6"
                 "d\xF6n titkos lev\xE9lben \xEDrnak egym\xE1snak.\r\n";
    const auto [smallStatus, baseline] = runOnPipe({"crack", "--max-length", "4"}, block, block.size());
    const auto [status, peak] = runOnPipe({"crack", "--max-length", "4"}, block, 40u << 20);
    EXPECT_EQ(smallStatus, 0);
    EXPECT_EQ(status, 0);
    EXPECT_LT(peak - baseline, 16 * 1024) << "resident KiB beyond a 1 MB input's peak of " << baseline;
}

// Runs the executable with `arguments` in the C locale, standard input from `input` (a descriptor the
// test keeps; closed if -1), standard output to the file `output`, standard error captured. One that
// has not ended after ten seconds is killed, and its exit code is -1.
Result runWithInput(std::vector<std::string> arguments, int input, const fs::path& output) {
    TemporaryFolder folder("vigenere-run");
    const fs::path errors = folder / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv = companionArgv(arguments);
    std::string locale = "LC_ALL=C";
    char* const environment[] = {locale.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VIGENERE_EXE, &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {-1, "", "cannot start the companion"};

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {-1, "", "still running after ten seconds"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fs::is_regular_file(output) ? readFile(output) : "",
            readFile(errors)};
}

TEST(Streaming, ReadErrorComesAfterTheOutputOfThePiecesBeforeIt) {
    // Pieces enough to be read ahead of the transform, then a read that fails.
    const ReadFault fault(2 * companion::BufferSize + 5000);
    if (fault.descriptor() < 0)
        GTEST_SKIP() << "no /proc/self/mem to read a fault from";
    TemporaryFolder folder("vigenere-test");
    const Result r = runWithInput({"encode", "-k", "kulcs"}, fault.descriptor(), folder / "out");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vigenere: Unable to read file \"-\"\n");
    const std::string before = windowsTransform(fault.text(), "kulcs", +1, false, false);
    EXPECT_EQ(r.out.size(), before.size());
    EXPECT_TRUE(r.out == before) << "the output differs from the transform of the text before the fault";
}

TEST(Streaming, ClosedStandardInputIsAReadError) {
    TemporaryFolder folder("vigenere-test");
    const Result r = runWithInput({"encode", "-k", "x"}, -1, folder / "out");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vigenere: Unable to read file \"-\"\n");
    EXPECT_EQ(r.out, "");

    // An OUTPUT file opened on the closed number would be read back as an empty input.
    const fs::path named = folder / "named.txt";
    writeFile(named, "old text\r\n");
    const Result toFile = runWithInput({"encode", "-k", "x", "-", named.string()}, -1, folder / "out");
    EXPECT_EQ(toFile.exitCode, 1);
    EXPECT_EQ(toFile.err, "vigenere: Unable to read file \"-\"\n");
    EXPECT_EQ(readFile(named), "old text\r\n");
}

TEST(Streaming, EarlyStopEndsPromptlyWhileTheInputPipeStaysOpen) {
    // The companion stops before the input ends, whose writer keeps the pipe open: it must not wait.
    struct Eset {
        const char* stop;
        std::vector<std::string> arguments;
        std::string input;
        bool toFullDevice;
        int exitCode;
        std::string out;
        std::string err;
    };
    const std::vector<Eset> cases = {
        {"write error", {"encode", "-k", "x"}, "abc\r\n", true, 1, "", "vigenere: Unable to write file \"-\"\n"},
        {"bad character",
         {"encode", "--utf8", "-k", "x"},
         "ab\xFF",
         false,
         1,
         "",
         "vigenere: Character 3 of line 1 of the input is invalid or cannot be written in Windows-1250.\n"},
        {"byte 0", {"encode", "--english", "-k", "a"}, std::string("ab\0cd", 5), false, 0, "BC\r\n", ""},
    };
    TemporaryFolder folder("vigenere-test");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        Pipe pipe;
        ASSERT_TRUE(writeAll(pipe.writeEnd(), c.input));
        const Result r =
            runWithInput(c.arguments, pipe.readEnd(), c.toFullDevice ? fs::path("/dev/full") : folder / "out");
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
