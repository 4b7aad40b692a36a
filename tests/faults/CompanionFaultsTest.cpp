// The companion `vigenere`, run as a process, under file faults: saves that fail part-way or cannot
// start, unreadable and hostile inputs, write errors on devices, and a 1 GB input in bounded memory.
#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "tests/faults/FaultKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

namespace faults {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The companion as the ordinary user can run it: a copy in a folder of its own that every user may
// enter, since the build folder may lie in a private one (root's home, a folder from mktemp -d).
class ReachableCompanion {
public:
    ReachableCompanion() {
        std::error_code ec;
        if (!fs::copy_file(VIGENERE_EXE, m_path, ec) || ::chmod(m_path.c_str(), 0755) != 0) {
            ADD_FAILURE() << "cannot copy the companion to " << m_path << " for the ordinary user";
        }
    }

    const std::string& path() const { return m_path; }

private:
    TemporaryFolder m_folder{"vigenere"};
    std::string m_path = (m_folder / "vigenere").string();
};

const std::string& companionForOrdinaryUser() {
    static const ReachableCompanion copy;
    return copy.path();
}

struct RunOptions {
    std::string stdinFile = "/dev/null";
    std::string stdoutFile; // empty: captured
    bool asOrdinaryUser = false;
    bool noThreadsLeft = false; // its user may run no more processes or threads than it
};

// Runs the companion with `args`; standard output and error are captured through files in `folder`.
RunResult runCompanion(const fs::path& folder, const std::vector<std::string>& args, const RunOptions& options = {}) {
    const std::string outFile = options.stdoutFile.empty() ? (folder / ".stdout").string() : options.stdoutFile;
    const std::string errFile = (folder / ".stderr").string();
    const bool asOrdinaryUser = options.asOrdinaryUser && ::geteuid() == 0;
    std::vector<std::string> argv = {asOrdinaryUser ? companionForOrdinaryUser() : VIGENERE_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(options.stdinFile.c_str(), O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(120);
        }
        if (asOrdinaryUser &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 || ::setuid(kOrdinaryUser) != 0)) {
            ::_exit(121);
        }
        if (options.noThreadsLeft) {
            rlimit processes{};
            // The leak check at the end of a sanitized run needs a thread of its own.
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            const std::string noLeakCheck = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
            if (::getrlimit(RLIMIT_NPROC, &processes) != 0 || ::setenv("ASAN_OPTIONS", noLeakCheck.c_str(), 1) != 0) {
                ::_exit(123);
            }
            processes.rlim_cur = 1;
            if (::setrlimit(RLIMIT_NPROC, &processes) != 0) {
                ::_exit(123);
            }
        }
        ::execv(cargv[0], cargv.data());
        ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (options.stdoutFile.empty()) {
        run.out = readFile(outFile);
        fs::remove(outFile);
    }
    run.err = readFile(errFile);
    fs::remove(errFile);
    return run;
}

void expectFailure(const RunResult& run, int exitCode, const std::string& message) {
    EXPECT_EQ(run.exitCode, exitCode);
    EXPECT_EQ(run.err, "vigenere: " + message + "\n");
    EXPECT_EQ(run.out, "");
}

// The transform of the windows for a text loaded from a file: its hard lines, each followed by CR LF.
std::string windowsEncode(std::string_view text, std::string_view key) {
    MemoryLines input(text);
    MemoryLines output;
    SzovegKodol(input, key, +1, output, CipherSettings::fromSwitches());
    return output.text();
}

using CompanionSave = SaveFaultTest;

TEST_P(CompanionSave, FailsWithItsMessage) {
    const SaveFault f = stage(GetParam());
    if (!f.skip.empty()) {
        GTEST_SKIP() << f.skip;
    }
    writeFile(path("in.txt"), f.newContents);
    RunOptions options;
    options.asOrdinaryUser = f.asOrdinaryUser;
    const RunResult run = runCompanion(m_dir, {"encode", "-k", "kulcs", path("in.txt"), f.target}, options);
    expectFailure(run, 1, f.message + " \"" + f.target.string() + "\"");
    expectAfterFailure(f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CompanionSave, ::testing::ValuesIn(saveFaultScenes()), sceneName);

using CompanionSaveAllowed = SaveFaultTest;

TEST_P(CompanionSaveAllowed, WritesTheNewTextKeepingNamesOwnerAndMode) {
    const AllowedSave s = stageAllowed(GetParam());
    if (!s.skip.empty()) {
        GTEST_SKIP() << s.skip;
    }
    writeFile(path("in.txt"), s.newContents);
    RunOptions options;
    options.asOrdinaryUser = true;
    const RunResult run = runCompanion(m_dir, {"encode", "-k", "kulcs", path("in.txt"), s.target}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    MagyarABC = true;
    Nullatol = false;
    expectSaved(s, windowsEncode(s.newContents, "kulcs"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, CompanionSaveAllowed, ::testing::ValuesIn(allowedSaveScenes()), sceneName);

TEST_F(FaultTest, CompanionReplacingAnotherUsersFileKeepsItsOwnerAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can replace a file that another user owns";
    }
    writeFile(path("in.txt"), "abc\r\n");
    const fs::path target = path("out.txt");
    writeFile(target, "old");
    ASSERT_EQ(::chown(target.c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 02640), 0);
    ASSERT_EQ(runCompanion(m_dir, {"encode", "-k", "x", path("in.txt"), target}).exitCode, 0);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOrdinaryUser);
    EXPECT_EQ(st.st_gid, kOrdinaryGroup);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
    EXPECT_EQ(readFile(target).size(), 5u);
}

TEST_F(FaultTest, CompanionWriteErrorOnADeviceOrStandardOutput) {
    writeFile(path("in.txt"), "abc\r\n");
    const struct {
        std::vector<std::string> args;
        std::string stdoutFile;
        std::string message;
    } cases[] = {
        {{"encode", "-k", "x", path("in.txt"), "/dev/full"}, "", "Unable to write file \"/dev/full\""},
        {{"encode", "-k", "x", path("in.txt")}, "/dev/full", "Unable to write file \"-\""},
        {{"decode", "-k", "x", "--utf8", path("in.txt"), "-"}, "/dev/full", "Unable to write file \"-\""},
        {{"stats", path("in.txt")}, "/dev/full", "Unable to write file \"-\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        RunOptions options;
        options.stdoutFile = c.stdoutFile;
        expectFailure(runCompanion(m_dir, c.args, options), 1, c.message);
    }
}

TEST_F(FaultTest, CompanionUnreadableInputIsAnOpenErrorAndWritesNothing) {
    if (const std::string why = permissionsDoNotBind(m_dir); !why.empty()) {
        GTEST_SKIP() << why;
    }
    ::chmod(m_dir.c_str(), 0777);
    const fs::path secret = path("secret.txt");
    writeFile(secret, "titok\r\n");
    ::chmod(secret.c_str(), 0);
    RunOptions options;
    options.asOrdinaryUser = true;
    const std::string message = "Unable to open file \"" + secret.string() + "\"";
    expectFailure(runCompanion(m_dir, {"encode", "-k", "x", secret, path("out.txt")}, options), 1, message);
    expectFailure(runCompanion(m_dir, {"stats", secret}, options), 1, message);
    EXPECT_EQ(entries(m_dir), std::set<std::string>{"secret.txt"});
}

TEST_F(FaultTest, CompanionTakesFilesOfRandomBytesAsTheWindowsDo) {
    // Several buffers long, so CR LF pairs and the key cross the companion's reads; one file has a
    // byte 0 far inside it, where the text ends.
    for (const bool zeros : {false, true}) {
        SCOPED_TRACE(zeros ? "with a byte 0" : "without a byte 0");
        std::string bytes = randomBytes(3u << 20, zeros ? 11 : 12, false);
        if (zeros) {
            bytes[(2u << 20) + 7] = '\0';
        }
        const std::string text = bytes.substr(0, bytes.find('\0'));
        writeFile(path("random.bin"), bytes);
        const std::string key = "Kulcs\xF5\x01\xFF";
        const std::string keyArg = "--key=Kulcs\xC5\x91\x01\xCB\x99";

        MagyarABC = true;
        Nullatol = false;
        ASSERT_EQ(runCompanion(m_dir, {"encode", keyArg, path("random.bin"), path("enc.txt")}).exitCode, 0);
        EXPECT_EQ(readFile(path("enc.txt")), windowsEncode(text, key));
        ASSERT_EQ(runCompanion(m_dir, {"decode", keyArg, path("enc.txt"), path("dec.txt")}).exitCode, 0);
        std::string lines;
        for (const std::string_view line : splitHardLines(text)) {
            lines.append(line).append("\r\n");
        }
        EXPECT_EQ(readFile(path("dec.txt")), lines);

        const RunResult stats = runCompanion(m_dir, {"stats", path("random.bin")});
        ASSERT_EQ(stats.exitCode, 0);
        const auto capitals = std::count(text.begin(), text.end(), 'Q');
        const auto smalls = std::count(text.begin(), text.end(), 'q');
        EXPECT_NE(stats.out.find("\nQ\t" + std::to_string(capitals) + "\t" + std::to_string(smalls) + "\t" +
                                 std::to_string(capitals + smalls) + "\n"),
                  std::string::npos)
            << stats.out.substr(0, 300);
    }
}

TEST_F(FaultTest, CompanionGivenNoThreadReadsOnItsOwn) {
    // A user at the limit of processes, to which threads count, gets no thread to read ahead with.
    ::chmod(m_dir.c_str(), 0777);
    const std::string text = randomBytes(1u << 20, 13, false);
    writeFile(path("in.txt"), text);
    RunOptions options;
    options.asOrdinaryUser = true;
    options.noThreadsLeft = true;
    const RunResult run = runCompanion(m_dir, {"encode", "-k", "kulcs", path("in.txt"), path("out.txt")}, options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    MagyarABC = true;
    Nullatol = false;
    EXPECT_TRUE(readFile(path("out.txt")) == windowsEncode(text, "kulcs"));
    EXPECT_EQ(entries(m_dir), (std::set<std::string>{"in.txt", "out.txt"}));
}

// A text like a long book: lines of ring letters, spaces and punctuation, each ended by CR LF, the
// same bytes every time for the same seed.
class BookGenerator {
public:
    explicit BookGenerator(uint32_t seed) : m_state(seed) {}
    void fill(char* out, std::size_t size) {
        static const std::string_view alphabet =
            "aabcdeeefghiijklmnoopqrssttuvwxyz \xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC1\xC9\xD5\xDB  ,.!?-";
        for (std::size_t i = 0; i < size; ++i) {
            if (m_lineLeft == 0) {
                m_lineLeft = 2 + next() % 120;
            }
            if (m_lineLeft == 2) {
                out[i] = '\r';
            } else if (m_lineLeft == 1) {
                out[i] = '\n';
            } else {
                out[i] = alphabet[next() % alphabet.size()];
            }
            --m_lineLeft;
        }
    }

    // Bytes up to the end of the current line.
    std::size_t lineLeft() const { return m_lineLeft; }

private:
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    uint32_t m_state;
    std::size_t m_lineLeft = 0;
};

// Undoes the transform on what lies between line breaks; breaks use no key character.
void decodeBetweenBreaks(KeyedTransform& decoder, char* data, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        const std::size_t brk = std::min(std::string_view(data + at, size - at).find_first_of("\r\n"), size - at);
        decoder.apply(data + at, data + at, brk);
        at += brk;
        while (at < size && (data[at] == '\r' || data[at] == '\n')) {
            ++at;
        }
    }
}

// The peak resident memory of a running process in KiB, 0 once it has ended. Read from /proc: the
// resource usage that wait4 reports for a child also counts the test's own memory, which the
// child held between fork and exec.
long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

std::size_t bigInputBytes() {
    if (const char* mb = std::getenv("TITKOSITAS_FAULTS_BIG_INPUT_MB")) {
        return std::size_t(std::strtoul(mb, nullptr, 10)) << 20;
    }
    return std::size_t{1} << 30;
}

TEST(CompanionBigInput, OneGigabyteStreamsThroughInBoundedMemory) {
    const std::size_t total = bigInputBytes();
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe2(toChild, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(fromChild, O_CLOEXEC), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        ::execl(VIGENERE_EXE, VIGENERE_EXE, "encode", "--english", "-k", "Titkos kulcs", static_cast<char*>(nullptr));
        ::_exit(122);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);

    // About `total` bytes: the last line is completed, so the output has exactly the input's size.
    std::size_t sent = 0;
    std::thread writer([&] {
        BookGenerator book(2024);
        std::vector<char> chunk(1 << 20);
        while (sent < total || book.lineLeft() > 0) {
            const std::size_t size = sent < total ? std::min(chunk.size(), total - sent) : book.lineLeft();
            book.fill(chunk.data(), size);
            for (std::size_t done = 0; done < size;) {
                const ssize_t n = ::write(toChild[1], chunk.data() + done, size - done);
                if (n <= 0) {
                    ::close(toChild[1]);
                    return;
                }
                done += static_cast<std::size_t>(n);
            }
            sent += size;
        }
        ::close(toChild[1]);
    });

    // The output, decoded, must be the generated text again, byte for byte and break for break.
    MagyarABC = false;
    Nullatol = false;
    KeyedTransform decoder(CipherSettings::fromSwitches(), "Titkos kulcs", -1);
    BookGenerator expected(2024);
    std::vector<char> got(1 << 20);
    std::vector<char> want(1 << 20);
    std::size_t received = 0;
    std::size_t firstDifference = SIZE_MAX;
    long peakKiB = 0;
    for (;;) {
        const ssize_t n = ::read(fromChild[0], got.data(), got.size());
        if (n <= 0) {
            break;
        }
        peakKiB = std::max(peakKiB, peakResidentKiB(pid));
        const auto size = static_cast<std::size_t>(n);
        decodeBetweenBreaks(decoder, got.data(), size);
        expected.fill(want.data(), size);
        if (firstDifference == SIZE_MAX && !std::equal(got.begin(), got.begin() + n, want.begin())) {
            firstDifference = received;
        }
        received += size;
    }
    ::close(fromChild[0]);
    writer.join();

    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(received, sent);
    EXPECT_GE(sent, total);
    EXPECT_EQ(firstDifference, SIZE_MAX) << "the output differs from the byte at this offset";
    std::cout << "companion's peak resident memory: " << peakKiB << " KiB\n";
    EXPECT_GT(peakKiB, 0);
    EXPECT_LT(peakKiB, 64 * 1024) << "peak resident KiB";
}

} // namespace
} // namespace faults
