// The companion's interface: arguments, exit codes, messages and files, mostly through the real
// executable.
#include "cli/Companion.h"
#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using companion::Command;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

// A fresh folder per test; the executable runs inside it.
class Companion : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vigenere-test-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path path(const std::string& name) const { return m_dir / name; }

    // Runs `vigenere <arguments>` in the folder, standard input from `input`.
    Result run(const std::string& arguments, std::string_view input = {}) const {
        writeFile(path(".stdin"), input);
        const std::string command =
            "cd '" + m_dir.string() + "' && " + VIGENERE_EXE + " " + arguments + " <.stdin >.stdout 2>.stderr";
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

    fs::path m_dir;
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
    }
}

TEST_F(Companion, UsageErrorsExitTwoWithOneLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "subcommand"},           {"encode", "--key"},
        {"decode in out", "--key"},   {"encode -k ''", "A kulcs nem lehet üres."},
        {"encode --key=", "--key"},   {"encode -k 'a\xE2\x9C\x93'", "nem ábrázolható"},
        {"encode -k x a b c", "c"},   {"encode -k x --bogus", "--bogus"},
        {"stats -k x", "-k"},         {"stats --english", "--english"},
        {"stats a b", "b"},           {"stats --sort 4", "--sort"},
        {"stats --sort x", "--sort"}, {"stats --ascending", "--sort"},
    };
    for (const auto& [arguments, message] : cases) {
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
    EXPECT_EQ(version.out, "vigenere 1.0.0\n");

    const Result help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"encode", "decode", "stats"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(run("encode --help").exitCode, 0);
}

TEST_F(Companion, FileErrorsExitOneWithTheCoresMessages) {
    writeFile(path("in.txt"), "abc");
    fs::create_directory(path("folder"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"encode -k x missing.txt", "Unable to open file \"missing.txt\""},
        {"stats missing.txt", "Unable to open file \"missing.txt\""},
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
    const Result r = run("encode --english -k a", std::string("ab\r\nc\0d\r\nAAAA", 14));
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
        {"els\xC5\x91 sor\r\nm\xC3\xA1sodik \xE2\x9C\x93", "2. sorának 9. oszlopában"}, // check mark
        {"a\rb\nc\xD0\xB6", "3. sorának 2. oszlopában"},                                // Cyrillic
        {"\xF0\x9F\x98\x80", "1. sorának 1. oszlopában"},                               // emoji
        {"ok\n\nab\xC3(", "3. sorának 3. oszlopában"},                                  // malformed
        {"ok\xC3", "1. sorának 3. oszlopában"},                                         // cut short at the end
        {std::string(companion::BufferSize - 1, 'a') + "\r\n\xE2\x82", "2. sorának 1. oszlopában"},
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

        const Result s = run("stats --utf8 in.txt");
        EXPECT_EQ(s.exitCode, 1);
        EXPECT_EQ(s.out, "");
        expectOneMessageLine(s, c.position);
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

TEST(Streaming, LargeInputThroughAPipeInBoundedMemory) {
    int toChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char arg0[] = "vigenere", arg1[] = "encode", arg2[] = "-k", arg3[] = "kulcs";
    char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, VIGENERE_EXE, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);

    std::string block;
    while (block.size() < (1 << 20))
        block += "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n";
    const std::size_t total = 200u << 20;
    for (std::size_t sent = 0; sent < total;) {
        const ssize_t n = ::write(toChild[1], block.data(), std::min(block.size(), total - sent));
        ASSERT_GT(n, 0);
        sent += static_cast<std::size_t>(n);
    }
    ::close(toChild[1]);

    int status = 0;
    rusage usage{};
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak resident KiB";
}

} // namespace
