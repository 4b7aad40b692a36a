#pragma once
// The faults that users meet with files, staged for real: a folder of its own per test, tiny
// filesystems that fill up or are read-only, and permissions that bind even when the tests run as
// root (file access is then checked as an ordinary user). Each save fault, and each save that must
// succeed although the file cannot simply be replaced, is one "scene" that the core, the companion
// and the main window are all put through.

#include <gtest/gtest.h>

#include "tests/common/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

// The user file access is checked as while ordinary users are tested (nobody).
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;
// Neither root nor the ordinary user (daemon).
inline constexpr uid_t kAnotherUser = 1;
inline constexpr gid_t kAnotherGroup = 1;

// Random bytes; with `zeros` false no byte is 0.
inline std::string randomBytes(std::size_t size, uint32_t seed, bool zeros) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(zeros ? rng() % 256 : 1 + rng() % 255);
    }
    return bytes;
}

inline std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// While it lives, this thread's file access is checked as the ordinary user's (root's override of
// permissions is gone with it); elsewhere permissions bind anyway and it changes nothing.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() == 0) {
            ::setfsgid(kOrdinaryGroup);
            ::setfsuid(kOrdinaryUser);
            m_switched = true;
        }
    }
    ~AsOrdinaryUser() {
        if (m_switched) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

// Whether permissions bind file access as the ordinary user: "" if they do, else why not.
inline std::string permissionsDoNotBind(const fs::path& folder) {
    const fs::path probe = folder / ".probe";
    writeFile(probe, "x");
    ::chmod(probe.c_str(), 0);
    int fd = -1;
    {
        AsOrdinaryUser user;
        fd = ::open(probe.c_str(), O_RDONLY);
    }
    fs::remove(probe);
    if (fd >= 0) {
        ::close(fd);
        return "file permissions do not bind here even for an ordinary user's file access";
    }
    return "";
}

// A fresh folder per test, open to the ordinary user, removed with everything mounted in it.
class FaultTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The last mounted first: a later mount may lie inside an earlier one.
        while (!m_mounts.empty()) {
            ::umount2(m_mounts.back().c_str(), MNT_DETACH);
            m_mounts.pop_back();
        }
    }

    fs::path path(const std::string& name) const { return m_dir / name; }

    // A tmpfs of its own at `name`, e.g. "size=64k"; "" when mounted, else why not.
    std::string mountTmpfs(const std::string& name, const std::string& options) {
        const fs::path at = path(name);
        fs::create_directories(at);
        if (::geteuid() != 0) {
            return "mounting a tmpfs needs root";
        }
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            return "cannot mount a tmpfs (" + options + ") here: " + std::strerror(errno);
        }
        m_mounts.push_back(at);
        ::chmod(at.c_str(), 0777);
        return "";
    }
    // Makes the file the ordinary user's where we may (as root); elsewhere it is ours already.
    static void giveToOrdinaryUser(const fs::path& file) {
        if (::geteuid() == 0) {
            [[maybe_unused]] const int ignored = ::chown(file.c_str(), kOrdinaryUser, kOrdinaryGroup);
        }
    }
    std::string remountReadOnly(const std::string& name) {
        if (::mount(nullptr, path(name).c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            return std::string("cannot make the tmpfs read-only: ") + std::strerror(errno);
        }
        return "";
    }

    TemporaryFolder m_folder{"faults"};
    const fs::path& m_dir = m_folder.path();
    std::vector<fs::path> m_mounts;
};

// A save that must fail: the target, its old contents, what to save, the message's start, whether
// file access is to be checked as an ordinary user, and whether the old file survives the failure.
struct SaveFault {
    std::string scene;
    fs::path target;
    std::string oldContents; // empty: the target is no file (a folder)
    std::string newContents;
    std::string message; // "Unable to ... file" followed by the quoted name
    bool asOrdinaryUser = false;
    bool keepsOldFile = true; // false where the target is written in place
    std::string skip;         // why the scene cannot be staged here; empty when it is ready
};

inline const std::vector<std::string>& saveFaultScenes() {
    static const std::vector<std::string> scenes = {"full filesystem", "full filesystem with an unwritable folder",
                                                    "read-only filesystem", "read-only file", "folder as file name"};
    return scenes;
}

// A save that must succeed although the file cannot simply be replaced: what the folder held and
// the target's owner, group and mode before it, which the save must keep.
struct AllowedSave {
    std::string scene;
    fs::path target;
    std::vector<fs::path> otherNames; // hard links to the target, which must see the new text
    std::string newContents;
    std::string skip; // why the scene cannot be staged here; empty when it is ready
    std::set<std::string> folderEntries;
    struct stat before {};
};

// Every allowed save runs with file access checked as the ordinary user.
inline const std::vector<std::string>& allowedSaveScenes() {
    static const std::vector<std::string> scenes = {"own file", "writable file in an unwritable folder",
                                                    "another user's file in a sticky folder", "hard-linked file",
                                                    "no inode left"};
    return scenes;
}

// Stages the scene inside the test's folder.
class SaveFaultTest : public FaultTest, public ::testing::WithParamInterface<std::string> {
protected:
    SaveFault stage(const std::string& scene) {
        SaveFault f;
        f.scene = scene;
        f.oldContents = "the old text\r\nwith two lines\r\n";
        f.newContents = std::string(20, 'x');
        if (scene == "full filesystem") {
            // Room for the old file, not for the new text beside it: the write stops part-way, and
            // the ordinary user's own file is replaced only once the new one is whole.
            f.skip = mountTmpfs("small", "size=64k");
            f.target = path("small/text.txt");
            f.newContents = randomBytes(200 * 1024, 1, false);
            f.asOrdinaryUser = true;
            f.message = "Unable to write file";
        } else if (scene == "full filesystem with an unwritable folder") {
            // No new file can be made beside the old one: it is written in place until the disk is full.
            f.skip = mountTmpfs("small", "size=64k");
            f.target = path("small/text.txt");
            f.newContents = randomBytes(200 * 1024, 2, false);
            f.asOrdinaryUser = true;
            f.keepsOldFile = false;
            if (f.skip.empty()) {
                f.skip = permissionsDoNotBind(m_dir);
            }
            f.message = "Unable to write file";
        } else if (scene == "read-only filesystem") {
            f.skip = mountTmpfs("small", "size=64k");
            f.target = path("small/text.txt");
            f.message = "Unable to create file";
        } else if (scene == "read-only file") {
            // In a folder that takes new files: only the file's own mode forbids the save.
            f.target = path("open/text.txt");
            fs::create_directory(path("open"));
            ::chmod(path("open").c_str(), 0777);
            f.asOrdinaryUser = true;
            f.skip = permissionsDoNotBind(m_dir);
            f.message = "Unable to create file";
        } else if (scene == "folder as file name") {
            f.target = path("folder");
            fs::create_directory(f.target);
            writeFile(f.target / "inside.txt", "keep");
            f.oldContents.clear();
            f.message = "Unable to create file";
        }
        if (!f.skip.empty()) {
            return f;
        }
        if (!f.oldContents.empty()) {
            writeFile(f.target, f.oldContents);
        }
        if (scene == "full filesystem") {
            giveToOrdinaryUser(f.target);
        } else if (scene == "full filesystem with an unwritable folder") {
            giveToOrdinaryUser(f.target);
            ::chmod(f.target.parent_path().c_str(), 0555);
        } else if (scene == "read-only filesystem") {
            f.skip = remountReadOnly("small");
        } else if (scene == "read-only file") {
            ::chmod(f.target.c_str(), 0444);
        }
        return f;
    }

    // The old file byte for byte where it survives a failure, and nothing else in its folder (no
    // temporary file left).
    void expectAfterFailure(const SaveFault& f) const {
        if (f.oldContents.empty()) {
            EXPECT_TRUE(fs::is_directory(f.target));
            EXPECT_EQ(readFile(f.target / "inside.txt"), "keep");
            return;
        }
        if (f.keepsOldFile) {
            EXPECT_EQ(readFile(f.target), f.oldContents);
        }
        EXPECT_EQ(entries(f.target.parent_path()), std::set<std::string>{f.target.filename().string()});
    }

    // The target is the ordinary user's own file unless the scene says otherwise; each scene leaves
    // exactly one reason for not replacing it through a temporary file ("own file" leaves none).
    AllowedSave stageAllowed(const std::string& scene) {
        AllowedSave s;
        s.scene = scene;
        s.newContents = "new text\r\n"; // shorter than the old: no tail of it may stay
        std::string folder = "open";
        mode_t folderMode = 0777;
        mode_t fileMode = 0644;
        if (scene == "writable file in an unwritable folder") {
            folderMode = 0555;
        } else if (scene == "another user's file in a sticky folder") {
            // Like /tmp: a rename over another user's file is refused there, and the file stays theirs.
            folderMode = 01777;
            fileMode = 0666;
            if (::geteuid() != 0) {
                s.skip = "only root can stage another user's file";
            }
        } else if (scene == "no inode left") {
            // The old file takes the last inode: not even an empty file can be created beside it.
            folder = "small";
            s.skip = mountTmpfs(folder, "size=1m,nr_inodes=2");
        }
        if (s.skip.empty()) {
            s.skip = permissionsDoNotBind(m_dir);
        }
        if (!s.skip.empty()) {
            return s;
        }
        fs::create_directories(path(folder));
        s.target = path(folder) / "text.txt";
        writeFile(s.target, "the old text, longer than the new one\r\n");
        ::chmod(s.target.c_str(), fileMode);
        if (scene == "another user's file in a sticky folder") {
            if (::chown(s.target.c_str(), kAnotherUser, kAnotherGroup) != 0) {
                s.skip = std::string("cannot give the file to another user: ") + std::strerror(errno);
            }
        } else {
            giveToOrdinaryUser(s.target);
        }
        if (scene == "hard-linked file") {
            s.otherNames.push_back(path(folder) / "link.txt");
            fs::create_hard_link(s.target, s.otherNames.back());
        } else if (scene == "no inode left") {
            const std::string spare = (s.target.parent_path() / "spare").string();
            const int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                ::close(fd);
                s.skip = "this tmpfs does not limit its inodes";
            }
        }
        ::chmod(path(folder).c_str(), folderMode);
        s.folderEntries = entries(path(folder));
        ::stat(s.target.c_str(), &s.before);
        return s;
    }

    // `bytes` under every name of the target, its owner, group and mode kept, no name added or lost.
    static void expectSaved(const AllowedSave& s, const std::string& bytes) {
        EXPECT_EQ(readFile(s.target), bytes);
        for (const fs::path& name : s.otherNames) {
            EXPECT_EQ(readFile(name), bytes) << name;
        }
        struct stat after {};
        ASSERT_EQ(::stat(s.target.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, s.before.st_uid);
        EXPECT_EQ(after.st_gid, s.before.st_gid);
        EXPECT_EQ(after.st_mode, s.before.st_mode);
        EXPECT_EQ(entries(s.target.parent_path()), s.folderEntries);
    }
};

inline std::string sceneName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char c : info.param) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

} // namespace faults
