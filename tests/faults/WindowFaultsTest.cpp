// The main window's "Fájl&ból" and "Fájlb&a" under file faults, through the real buttons; file
// dialogs and message boxes are answered through their seams.
#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/TextFile.h"
#include "tests/common/WindowControls.h"
#include "tests/faults/FaultKit.h"
#include "ui/ProgramStart.h"
#include "ui/Unit1.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace faults {
namespace {

const std::string kReportTail = "\r\rPress Ok to ignore.\rPress Cancel to stop the program.";

// The windows and seams of one test; file access as an ordinary user while `asOrdinaryUser` is set.
class WindowFixture {
public:
    WindowFixture() {
        MessageBoxSeam::setAnswerer([this](const MessageBoxSeam::Box& box) {
            boxes.push_back(box);
            return true;
        });
        FileDialogSeam::setAnswerer([this](FileDialogSeam::Kind, const QString&) { return nextFileName; });
        CreateWindows();
        FoForm->show();
    }
    ~WindowFixture() {
        DestroyWindows();
        MessageBoxSeam::clearAnswerer();
        FileDialogSeam::clearAnswerer();
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    void load(const fs::path& name, bool asOrdinaryUser = false) { click(foform::btFajlbol(), name, asOrdinaryUser); }
    void save(const fs::path& name, bool asOrdinaryUser = false) { click(foform::btFajlba(), name, asOrdinaryUser); }
    void encode(const QString& key, bool decode = false) {
        foform::edKulcs()->setText(key);
        (decode ? foform::miDekodolas() : foform::miKodolas())->trigger();
    }
    static std::string inputText() { return foform::mmInput()->lines().text(); }
    static std::string outputText() { return foform::mmOutput()->lines().text(); }

    std::vector<MessageBoxSeam::Box> boxes;

private:
    void click(QPushButton* button, const fs::path& name, bool asOrdinaryUser) {
        nextFileName = QString::fromStdString(name.string());
        std::optional<AsOrdinaryUser> user;
        if (asOrdinaryUser) {
            user.emplace();
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::optional<QString> nextFileName;
};

void expectOneReport(const std::vector<MessageBoxSeam::Box>& boxes, const std::string& message) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageBoxSeam::Box::ErrorReport);
    EXPECT_EQ(boxes[0].text, message + "." + kReportTail);
}

using WindowSave = SaveFaultTest;

TEST_P(WindowSave, FailsWithTheErrorReport) {
    const SaveFault f = stage(GetParam());
    if (!f.skip.empty()) {
        GTEST_SKIP() << f.skip;
    }
    WindowFixture w;
    writeFile(path("in.txt"), f.newContents);
    w.load(path("in.txt"));
    w.encode(QStringLiteral("kulcs"));
    ASSERT_TRUE(foform::btFajlba()->isEnabled());
    const std::string output = w.outputText();
    ASSERT_GE(output.size(), f.newContents.size());

    w.save(f.target, f.asOrdinaryUser);
    expectOneReport(w.boxes, f.message + " \"" + f.target.string() + "\"");
    expectAfterFailure(f);
    EXPECT_EQ(w.outputText(), output);
    EXPECT_TRUE(foform::btFajlba()->isEnabled()) << "the failed save can be tried again";
}

// A name in a missing folder is in the window's own tests.
INSTANTIATE_TEST_SUITE_P(Scenes, WindowSave, ::testing::ValuesIn(saveFaultScenes()), sceneName);

using WindowSaveAllowed = SaveFaultTest;

TEST_P(WindowSaveAllowed, WritesTheOutputKeepingNamesOwnerAndMode) {
    const AllowedSave s = stageAllowed(GetParam());
    if (!s.skip.empty()) {
        GTEST_SKIP() << s.skip;
    }
    WindowFixture w;
    writeFile(path("in.txt"), s.newContents);
    w.load(path("in.txt"));
    w.encode(QStringLiteral("kulcs"));
    w.save(s.target, true);
    EXPECT_TRUE(w.boxes.empty());
    expectSaved(s, w.outputText());
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowSaveAllowed, ::testing::ValuesIn(allowedSaveScenes()), sceneName);

TEST_F(FaultTest, WindowLoadOfAFolderOrAnUnreadableFileKeepsTheInput) {
    const std::string why = permissionsDoNotBind(m_dir);
    const fs::path secret = path("secret.txt");
    writeFile(secret, "titok\r\n");
    ::chmod(secret.c_str(), 0);
    fs::create_directory(path("folder"));

    for (const auto& [name, asOrdinaryUser] : {std::pair{path("folder"), false}, std::pair{secret, true}}) {
        SCOPED_TRACE(name);
        if (asOrdinaryUser && !why.empty()) {
            std::cout << "[  SKIPPED ] unreadable file: " << why << "\n";
            continue;
        }
        WindowFixture w;
        QTest::keyClicks(foform::mmInput(), QStringLiteral("marad"));
        w.load(name, asOrdinaryUser);
        expectOneReport(w.boxes, "Unable to open file \"" + name.string() + "\"");
        EXPECT_EQ(w.inputText(), "marad");
    }
}

// The text as a line list sees it, all breaks and wrap points left out.
std::string withoutBreaks(std::string_view text) {
    std::string joined;
    for (const std::string_view line : splitHardLines(text)) {
        joined += line;
    }
    return joined;
}

TEST_F(FaultTest, WindowRoundTripOfAFileOfRandomBytes) {
    // Random bytes, but for one byte 0 far inside: the text ends there. Every other byte value,
    // control characters and the five that Windows-1250 leaves unassigned included, must survive
    // the text areas, the transform and the files.
    std::string bytes = randomBytes(40000, 5, false);
    bytes[30000] = '\0';
    const std::string text = bytes.substr(0, 30000);
    writeFile(path("random.bin"), bytes);

    WindowFixture w;
    w.load(path("random.bin"));
    ASSERT_TRUE(w.boxes.empty());
    EXPECT_EQ(withoutBreaks(w.inputText()), withoutBreaks(text));
    EXPECT_EQ(splitHardLines(w.inputText()), splitHardLines(text));

    w.encode(QStringLiteral("Kulcs\u0151!"));
    w.save(path("encoded.txt"));
    w.load(path("encoded.txt"));
    w.encode(QStringLiteral("Kulcs\u0151!"), true);
    w.save(path("decoded.txt"));
    ASSERT_TRUE(w.boxes.empty());
    // The encoded text wraps at other places than the original, but the key runs on across
    // displayed lines and breaks use none: only the break positions may differ.
    EXPECT_EQ(withoutBreaks(readFile(path("decoded.txt"))), withoutBreaks(text));
}

} // namespace
} // namespace faults
