// The core's load and save under the faults that its own tests cannot stage as root: permissions
// checked as an ordinary user, a full filesystem written in place, a folder as name; and the saves
// that must succeed in place (no inode left for a temporary file, hard links, another user's file).
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "tests/common/Files.h"
#include "tests/faults/FaultKit.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

using CoreSave = SaveFaultTest;

TEST_P(CoreSave, FailsWithItsMessage) {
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
    expectAfterFailure(f);
}

// The full filesystem with a writable folder and the read-only filesystem are in the core's own tests.
INSTANTIATE_TEST_SUITE_P(Scenes, CoreSave,
                         ::testing::Values("full filesystem with an unwritable folder", "read-only file",
                                           "folder as file name"),
                         sceneName);

using CoreSaveAllowed = SaveFaultTest;

TEST_P(CoreSaveAllowed, WritesTheNewTextKeepingNamesOwnerAndMode) {
    const AllowedSave s = stageAllowed(GetParam());
    if (!s.skip.empty()) {
        GTEST_SKIP() << s.skip;
    }
    {
        AsOrdinaryUser user;
        saveTextFile(s.target.string(), s.newContents);
    }
    expectSaved(s, s.newContents);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CoreSaveAllowed, ::testing::ValuesIn(allowedSaveScenes()), sceneName);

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
