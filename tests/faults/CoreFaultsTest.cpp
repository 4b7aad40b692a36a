// The core's load and save under the faults that its own tests cannot stage as root: a filesystem
// with no inode left for the temporary file, permissions checked as an ordinary user, a folder as name.
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "tests/faults/FaultKit.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

template <class F> std::string errorOf(F&& f) {
    try {
        f();
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

using CoreSave = SaveFaultTest;

TEST_P(CoreSave, FailsWithItsMessageAndKeepsTheOldFile) {
    const SaveFault f = stage(GetParam());
    if (!f.skip.empty()) {
        GTEST_SKIP() << f.skip;
    }
    const MemoryLines lines(f.newContents);
    std::string error;
    {
        std::optional<AsOrdinaryUser> user;
        if (f.asOrdinaryUser) {
            user.emplace();
        }
        error = errorOf([&] { saveLines(lines, f.target.string()); });
    }
    EXPECT_EQ(error, f.message + " \"" + f.target.string() + "\"");
    expectUntouched(f);
}

// The full and the read-only filesystem are in the core's own tests.
INSTANTIATE_TEST_SUITE_P(Scenes, CoreSave, ::testing::Values("no inode left", "read-only file", "folder as file name"),
                         sceneName);

TEST_F(FaultTest, UnreadableFileIsAnOpenErrorForAnOrdinaryUser) {
    if (const std::string why = permissionsDoNotBind(m_dir); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const fs::path secret = path("secret.txt");
    writeFile(secret, "titok\r\n");
    ::chmod(secret.c_str(), 0);
    MemoryLines lines("kept");
    AsOrdinaryUser user;
    EXPECT_EQ(errorOf([&] { loadLines(lines, secret.string()); }), "Unable to open file \"" + secret.string() + "\"");
    EXPECT_EQ(lines.text(), "kept");
}

} // namespace
} // namespace faults
