#include "core/TextFile.h"
#include "core/MemoryLines.h"
#include "tests/common/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Names in the folder, so a test can see that no temporary file was left behind.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    TemporaryFolder m_folder{"core_tests"};
    const fs::path& m_dir = m_folder.path();
};

TEST_F(TextFileTest, LoadGivesTheBytesAndTheirLines) {
    const struct {
        std::string bytes;
        std::string text;
        int count;
    } cases[] = {
        {"", "", 0},
        {"t", "t", 1},
        {"t\r\n", "t\r\n", 1},
        {"t\r\n\r\n", "t\r\n\r\n", 2},
        {std::string("ab\r\ncd\0ef\r\ngh", 12), "ab\r\ncd", 2}, // cut at byte 0
        {std::string("\0abc", 4), "", 0},
        {"\xEF\xBB\xBFx", "\xEF\xBB\xBFx", 1}, // a byte-order mark is three ordinary characters
    };
    for (const auto& tc : cases) {
        writeFile(path("in.txt"), tc.bytes);
        MemoryLines m("previous");
        int changes = 0;
        m.onChange = [&] { ++changes; };
        loadLines(m, path("in.txt"));
        EXPECT_EQ(m.text(), tc.text);
        EXPECT_EQ(m.count(), tc.count);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(TextFileTest, LoadCutsAtByteZeroFarIntoALargeFile) {
    std::string big(300000, 'x');
    big[200001] = '\0';
    writeFile(path("big.txt"), big);
    EXPECT_EQ(loadTextFile(path("big.txt")), std::string(200001, 'x'));
}

TEST_F(TextFileTest, SaveWritesExactlyTheTextAndAllBytesComeBack) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    writeFile(path("out.txt"), std::string(5000, '#')); // a longer old file leaves no tail
    saveTextFile(path("out.txt"), all);
    EXPECT_EQ(readFile(path("out.txt")), all);
    EXPECT_EQ(loadTextFile(path("out.txt")), all);

    MemoryLines m;
    m.append("t");
    m.append("");
    saveLines(m, path("out.txt"));
    EXPECT_EQ(readFile(path("out.txt")), "t\r\n\r\n");

    saveLines(MemoryLines(), path("empty.txt"));
    EXPECT_EQ(fs::file_size(path("empty.txt")), 0u);
    EXPECT_EQ(entries(), (std::set<std::string>{"out.txt", "empty.txt"}));
}

TEST_F(TextFileTest, SaveKeepsPermissionBitsAndNewFilesFollowTheUmask) {
    writeFile(path("keep.txt"), "old");
    const bool root = ::geteuid() == 0;
    if (root) {
        // Another user's file stays theirs when root saves it.
        ASSERT_EQ(::chown(path("keep.txt").c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(path("keep.txt").c_str(), 02640), 0);
    saveTextFile(path("keep.txt"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path("keep.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }

    const mode_t old = ::umask(022);
    saveTextFile(path("fresh.txt"), "x");
    ::umask(old);
    ASSERT_EQ(::stat(path("fresh.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(TextFileTest, SaveThroughALinkReplacesTheFileItNames) {
    fs::create_directory(m_dir / "real");
    writeFile(path("real/target.txt"), "old contents");
    fs::create_symlink("real/target.txt", m_dir / "relative.lnk");
    fs::create_symlink(m_dir / "relative.lnk", m_dir / "chain.lnk");

    saveTextFile(path("chain.lnk"), "new");
    EXPECT_TRUE(fs::is_symlink(m_dir / "chain.lnk"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "relative.lnk"));
    EXPECT_EQ(readFile(path("real/target.txt")), "new");
    EXPECT_EQ(entries(), (std::set<std::string>{"real", "relative.lnk", "chain.lnk"}));
}

TEST_F(TextFileTest, OpenAndCreateErrorsNameTheFileAsPassed) {
    MemoryLines m("kept");
    const std::string missing = path("no such file.txt");
    EXPECT_EQ(errorOf([&] { loadLines(m, missing); }), "Unable to open file \"" + missing + "\"");
    EXPECT_EQ(m.text(), "kept");

    // A folder is no text file, for loading or for saving.
    EXPECT_EQ(errorOf([&] { loadTextFile(m_dir.string()); }), "Unable to open file \"" + m_dir.string() + "\"");
    EXPECT_EQ(errorOf([&] { saveTextFile(m_dir.string(), "x"); }), "Unable to create file \"" + m_dir.string() + "\"");
    EXPECT_TRUE(fs::is_directory(m_dir));

    EXPECT_EQ(errorOf([&] { loadTextFile(""); }), "Unable to open file \"\"");
    EXPECT_EQ(errorOf([&] { saveTextFile("", "x"); }), "Unable to create file \"\"");

    const std::string inMissingFolder = path("missing/out.txt");
    EXPECT_EQ(errorOf([&] { saveLines(m, inMissingFolder); }), "Unable to create file \"" + inMissingFolder + "\"");
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

// A named pipe that nobody writes to must not hang the load (the test's time limit catches a hang).
TEST_F(TextFileTest, PipeWithoutAWriterLoadsAsEmpty) {
    const std::string pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    MemoryLines m("kept");
    loadLines(m, pipe);
    EXPECT_EQ(m.text(), "");
}

TEST_F(TextFileTest, UnreadableFileIsAnOpenError) {
    writeFile(path("secret.txt"), "x");
    ASSERT_EQ(::chmod(path("secret.txt").c_str(), 0), 0);
    if (::access(path("secret.txt").c_str(), R_OK) == 0) {
        GTEST_SKIP() << "file permissions do not bind this user (root); cannot make an unreadable file";
    }
    EXPECT_EQ(errorOf([&] { loadTextFile(path("secret.txt")); }), "Unable to open file \"" + path("secret.txt") + "\"");
}

// A writable file in a folder that takes no new files is saved in place: the fault tests' scenes.
TEST_F(TextFileTest, ReadOnlyTargetIsACreateErrorAndKeepsTheFile) {
    writeFile(path("ro.txt"), "old");
    ASSERT_EQ(::chmod(path("ro.txt").c_str(), 0444), 0);
    if (::access(path("ro.txt").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "file permissions do not bind this user (root); the read-only mount test covers this";
    }
    EXPECT_EQ(errorOf([&] { saveTextFile(path("ro.txt"), "new"); }),
              "Unable to create file \"" + path("ro.txt") + "\"");
    EXPECT_EQ(readFile(path("ro.txt")), "old");
}

TEST_F(TextFileTest, ReadFailingPartWayIsAnError) {
    // Reading a process's memory image from address 0 fails after the file has opened.
    const std::string mem = "/proc/self/mem";
    if (::access(mem.c_str(), R_OK) != 0) {
        GTEST_SKIP() << "no " << mem << " to read from";
    }
    EXPECT_EQ(errorOf([&] { loadTextFile(mem); }), "Unable to read file \"" + mem + "\"");
}

// A tiny filesystem of its own, to fill it up or make it read-only.
class SmallFilesystemTest : public TextFileTest {
protected:
    void SetUp() override {
        TextFileTest::SetUp();
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        }
        fs::create_directory(m_dir / "mnt");
        m_mount = path("mnt");
        if (::mount("tmpfs", m_mount.c_str(), "tmpfs", 0, "size=64k") != 0) {
            const std::string why = std::strerror(errno);
            m_mount.clear();
            GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here: " << why;
        }
    }
    void TearDown() override {
        if (!m_mount.empty()) {
            ::umount2(m_mount.c_str(), MNT_DETACH);
        }
        TextFileTest::TearDown();
    }
    std::set<std::string> mountEntries() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(m_mount)) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    std::string m_mount;
};

TEST_F(SmallFilesystemTest, SaveOntoAFullDiskFailsAndKeepsTheOldFile) {
    const std::string target = m_mount + "/text.txt";
    const std::string old = "the old text\r\nsecond line\r\n";
    saveTextFile(target, old);
    EXPECT_EQ(errorOf([&] { saveTextFile(target, std::string(200 * 1024, 'z')); }),
              "Unable to write file \"" + target + "\"");
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(mountEntries(), (std::set<std::string>{"text.txt"}));
    // The space is free again: a save that fits still works.
    saveTextFile(target, std::string(30 * 1024, 'y'));
    EXPECT_EQ(fs::file_size(target), 30u * 1024);
}

TEST_F(SmallFilesystemTest, SaveOntoAReadOnlyFilesystemIsACreateError) {
    const std::string target = m_mount + "/text.txt";
    saveTextFile(target, "old");
    ASSERT_EQ(::mount(nullptr, m_mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    EXPECT_EQ(errorOf([&] { saveTextFile(target, "new"); }), "Unable to create file \"" + target + "\"");
    EXPECT_EQ(errorOf([&] { saveTextFile(m_mount + "/other.txt", "new"); }),
              "Unable to create file \"" + m_mount + "/other.txt\"");
    EXPECT_EQ(readFile(target), "old");
}

} // namespace
