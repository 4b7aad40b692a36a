// The information window driven through its real widgets, each test in a fresh current directory.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/fsuid.h>
#include <unistd.h>
#include <vector>

#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"
#include "tests/common/Files.h"
#include "tests/common/LayoutValues.h"
#include "tests/common/WindowControls.h"
#include "ui/ProgramStart.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"

namespace fs = std::filesystem;

namespace {

const std::string kFailure = "A t\xE1j\xE9koztat\xF3 f\xE1jlmegnyit\xE1s sikertelen.";
const QString kStoredText = QStringLiteral("A tájékoztató fájl tartalma ide kerül...");

class TajekoztatoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldDir = fs::current_path();
        fs::current_path(m_dir);
        MessageBoxSeam::setAnswerer([this](const MessageBoxSeam::Box& box) {
            m_boxes.push_back(box);
            return true;
        });
        CreateWindows();
    }

    void TearDown() override {
        DestroyWindows();
        MessageBoxSeam::clearAnswerer();
        fs::current_path(m_oldDir);
    }

    static TMemo* memo() { return tajekoztato::mmTajekoztato(); }
    static QAction* menuItem() { return foform::miTajekoztato(); }

    // Chooses "&Tájékoztató" as the menu does.
    static void choose() {
        ASSERT_TRUE(menuItem()->isEnabled());
        menuItem()->trigger();
    }

    static void clickElolvastam() { QTest::mouseClick(tajekoztato::btElovastam(), Qt::LeftButton); }

    void expectShownFile(const std::string& bytes) {
        EXPECT_TRUE(TajekoztatoForm->isVisible());
        EXPECT_EQ(memo()->lines().text(), bytes);
        EXPECT_TRUE(memo()->isReadOnly());
        EXPECT_FALSE(menuItem()->isEnabled());
        EXPECT_TRUE(m_boxes.empty());
    }

    void expectFailureMessageOnce() {
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].kind, MessageBoxSeam::Box::Message);
        EXPECT_EQ(m_boxes[0].text, kFailure);
        m_boxes.clear();
    }

    fs::path m_oldDir;
    // Open to every user, so that only the file's own permissions decide whether it is read.
    TemporaryFolder m_folder{"tajekoztato"};
    const fs::path& m_dir = m_folder.path();
    std::vector<MessageBoxSeam::Box> m_boxes;
};

TEST_F(TajekoztatoTest, StartsHiddenWithItsStoredLayout) {
    auto* w = TajekoztatoForm;
    expectLayoutValues({
        {w, nullptr, "visible", false},
        {w, nullptr, "windowTitle", QStringLiteral("Tájékoztató")},
        {w, nullptr, "pos", QPoint(8, 3)},
    });
    w->show();
    expectLayoutValues({
        {w, "centralwidget", "size", QSize(400, 298)},
        {w, "btElovastam", "geometry", QRect(296, 264, 84, 26)},
        {w, "btElovastam", "text", QStringLiteral("&Elolvastam")},
        {w, "mmTajekoztato", "geometry", QRect(9, 9, 381, 246)},
        {w, "mmTajekoztato", "plainText", kStoredText},
        {w, "mmTajekoztato", "readOnly", false},
        {w, "mmTajekoztato", "verticalScrollBarPolicy", QVariant::fromValue(Qt::ScrollBarAlwaysOn)},
        {w, "miNyomtatas", "text", QStringLiteral("&Nyomtatás")},
        {w, "miNyomtatas", "enabled", true},
    });
    EXPECT_EQ(QFontInfo(memo()->font()).pixelSize(), 16);
    EXPECT_TRUE(memo()->font().italic());
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(), 16);
    EXPECT_TRUE(w->font().italic());
    ASSERT_EQ(tajekoztato::MainMenu1()->actions().size(), 1);
    EXPECT_EQ(tajekoztato::MainMenu1()->actions()[0], tajekoztato::miNyomtatas());
}

TEST_F(TajekoztatoTest, ShowsThePresentFileReadOnlyUntilElolvastam) {
    const std::string guide = "Els\xF5 sor\r\n\r\nHarmadik: \xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\r\n";
    writeFile("Zorvalin.inf", guide);

    choose();
    expectShownFile(guide);
    EXPECT_EQ(memo()->lines().count(), 3);
    EXPECT_EQ(memo()->toPlainText(), QStringLiteral("Első sor\n\nHarmadik: árvíztűrő tükörfúrógép\n"));

    // Typing into a read-only area changes nothing.
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("xyz"));
    EXPECT_EQ(memo()->lines().text(), guide);

    clickElolvastam();
    EXPECT_FALSE(TajekoztatoForm->isVisible());
    EXPECT_TRUE(menuItem()->isEnabled());
    EXPECT_EQ(memo()->lines().text(), guide);
}

TEST_F(TajekoztatoTest, ReadsTheFileAnewForEveryShowing) {
    writeFile("Zorvalin.inf", "r\xE9gi sz\xF6veg\r\n");
    choose();
    expectShownFile("r\xE9gi sz\xF6veg\r\n");
    clickElolvastam();

    writeFile("Zorvalin.inf", "\xFAj\r\nsz\xF6veg");
    choose();
    expectShownFile("\xFAj\r\nsz\xF6veg");
    EXPECT_EQ(memo()->lines().count(), 2);
}

TEST_F(TajekoztatoTest, EmptyFileIsASuccess) {
    writeFile("Zorvalin.inf", "");
    choose();
    expectShownFile("");
    EXPECT_EQ(memo()->lines().count(), 0);
}

TEST_F(TajekoztatoTest, FileIsTakenUpToItsFirstZeroByte) {
    writeFile("Zorvalin.inf", std::string("eleje\r\nv\xE9ge\0rejtett", 17));
    choose();
    expectShownFile("eleje\r\nv\xE9ge");
}

// While it lives, file access is checked as for an unprivileged user, so that a file without read
// permission is unreadable also when the tests run as root.
class UnprivilegedFileAccess {
public:
    UnprivilegedFileAccess() : m_old(geteuid() == 0 ? setfsuid(65534) : -1) {}
    ~UnprivilegedFileAccess() {
        if (m_old >= 0) {
            setfsuid(static_cast<uid_t>(m_old));
        }
    }
    UnprivilegedFileAccess(const UnprivilegedFileAccess&) = delete;
    UnprivilegedFileAccess& operator=(const UnprivilegedFileAccess&) = delete;

private:
    int m_old;
};

// Each way the file can fail to open: the window comes up with its stored text, still editable,
// the message follows, and the command stays available for a retry.
struct FailingFile {
    const char* name;
    void (*prepare)();
};
void PrintTo(const FailingFile& file, std::ostream* out) {
    *out << file.name;
}

class TajekoztatoFailureTest : public TajekoztatoTest, public ::testing::WithParamInterface<FailingFile> {};

TEST_P(TajekoztatoFailureTest, KeepsTheStoredTextAndAllowsARetry) {
    GetParam().prepare();
    {
        const UnprivilegedFileAccess unprivileged;
        ASSERT_EQ(std::ifstream("Zorvalin.inf").peek(), std::ifstream::traits_type::eof()) << "the file reads";
        choose();
    }
    EXPECT_TRUE(TajekoztatoForm->isVisible());
    expectFailureMessageOnce();
    EXPECT_EQ(memo()->toPlainText(), kStoredText);
    EXPECT_FALSE(memo()->isReadOnly());
    EXPECT_TRUE(menuItem()->isEnabled());

    // The stored text is still the user's to edit.
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(), QStringLiteral("!"));
    EXPECT_EQ(memo()->toPlainText(), kStoredText + QLatin1Char('!'));

    // Once the file is in place, choosing the command again shows it.
    fs::remove_all("Zorvalin.inf");
    writeFile("Zorvalin.inf", "megvan\r\n");
    choose();
    expectShownFile("megvan\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, TajekoztatoFailureTest,
                         ::testing::Values(FailingFile{"absent", [] {}},
                                           FailingFile{"folder", [] { fs::create_directory("Zorvalin.inf"); }},
                                           FailingFile{"unreadable",
                                                       [] {
                                                           writeFile("Zorvalin.inf", "titok\r\n");
                                                           fs::permissions("Zorvalin.inf", fs::perms::none);
                                                       }}),
                         [](const ::testing::TestParamInfo<FailingFile>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TajekoztatoTest, FailureAfterASuccessKeepsTheEarlierTextReadOnly) {
    writeFile("Zorvalin.inf", "els\xF5 bet\xF6lt\xE9s\r\n");
    choose();
    clickElolvastam();
    fs::remove("Zorvalin.inf");

    choose();
    EXPECT_TRUE(TajekoztatoForm->isVisible());
    expectFailureMessageOnce();
    EXPECT_EQ(memo()->lines().text(), "els\xF5 bet\xF6lt\xE9s\r\n");
    EXPECT_TRUE(memo()->isReadOnly());
    EXPECT_TRUE(menuItem()->isEnabled());
}

TEST_F(TajekoztatoTest, FrameCloseOnlyHidesAndLeavesTheCommandDisabled) {
    writeFile("Zorvalin.inf", "sz\xF6veg\r\n");
    choose();
    EXPECT_TRUE(TajekoztatoForm->close());
    EXPECT_FALSE(TajekoztatoForm->isVisible());
    EXPECT_FALSE(menuItem()->isEnabled());
    EXPECT_EQ(memo()->lines().text(), "sz\xF6veg\r\n");
}

TEST_F(TajekoztatoTest, FileBesideTheProgramOnlyIsNotFound) {
    const fs::path besideProgram = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Zorvalin.inf";
    ASSERT_NE(fs::canonical(besideProgram.parent_path()), fs::canonical(fs::current_path()));
    ASSERT_FALSE(fs::exists(besideProgram));
    writeFile(besideProgram, "a program mellett\r\n");
    choose();
    fs::remove(besideProgram);
    expectFailureMessageOnce();
    EXPECT_EQ(memo()->toPlainText(), kStoredText);
    EXPECT_TRUE(menuItem()->isEnabled());
}

TEST_F(TajekoztatoTest, ClosingTheMainWindowEndsTheProgramWhileItIsShown) {
    writeFile("Zorvalin.inf", "sz\xF6veg\r\n");
    choose();
    ASSERT_TRUE(TajekoztatoForm->isVisible());
    QTimer::singleShot(0, FoForm, [] { FoForm->close(); });
    QTimer::singleShot(5000, TajekoztatoForm, [] {
        ADD_FAILURE() << "the program goes on";
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(TajekoztatoTest, NyomtatasChangesNothing) {
    writeFile("Zorvalin.inf", "nyomtatand\xF3\r\n");
    choose();
    tajekoztato::miNyomtatas()->trigger();
    expectShownFile("nyomtatand\xF3\r\n");
    EXPECT_TRUE(tajekoztato::miNyomtatas()->isEnabled());
}

TEST_F(TajekoztatoTest, LongLineIsWrappedWithoutHorizontalScrolling) {
    std::string line;
    for (int i = 0; i < 40; ++i) {
        line += "sz\xF3" + std::to_string(i) + " ";
    }
    line += "v\xE9ge";
    writeFile("Zorvalin.inf", line + "\r\n");
    choose();

    const int count = memo()->lines().count();
    EXPECT_GT(count, 3);
    std::string joined;
    for (int i = 0; i < count; ++i) {
        joined += memo()->lines().line(i);
    }
    EXPECT_EQ(joined, line);
    EXPECT_FALSE(memo()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(memo()->horizontalScrollBar()->maximum(), 0);
}

// The guide that ships with the program: Windows-1250 with CR LF breaks, shown as it stands.
TEST_F(TajekoztatoTest, ShippedGuideIsWindows1250WithCrLf) {
    const std::string guide = readFile(fs::path(TITKOSITAS_SOURCE_DIR) / "Zorvalin.inf");
    ASSERT_FALSE(guide.empty());
    for (std::size_t i = 0; i < guide.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(guide[i]);
        ASSERT_NE(b, 0) << "at " << i;
        if (b == '\r') {
            ASSERT_TRUE(i + 1 < guide.size() && guide[i + 1] == '\n') << "lone CR at " << i;
        } else if (b == '\n') {
            ASSERT_TRUE(i > 0 && guide[i - 1] == '\r') << "lone LF at " << i;
        } else {
            // Printable, and assigned in Windows-1250 (the unassigned bytes map to C1 controls).
            const char32_t u = cp1250ToUnicode(b);
            ASSERT_TRUE(u >= 0x20 && !(u >= 0x7F && u < 0xA0)) << "byte " << int(b) << " at " << i;
        }
    }
    ASSERT_EQ(guide.substr(guide.size() - 2), "\r\n");

    writeFile("Zorvalin.inf", guide);
    choose();
    expectShownFile(guide);
    EXPECT_EQ(memo()->lines().line(0), "TITKOS\xCDT\xC1S");
}

// The worked examples of the guide, computed by the program's own transform: the guide must say
// what the program does.
TEST(ShippedGuide, WorkedExamplesMatchTheTransform) {
    const std::string guide = cp1250ToUtf8(readFile(fs::path(TITKOSITAS_SOURCE_DIR) / "Zorvalin.inf"));
    struct Example {
        std::vector<std::string> input;
        std::string key;
        bool magyar, nullatol;
        std::vector<std::string> output;
    };
    const Example examples[] = {
        {{"Kéz, ló"}, "AB", true, false, {"LhA, oö"}},
        {{"Kéz, ló"}, "AB", true, true, {"Kgz, nó"}},
        {{"Kéz, ló"}, "AB", false, false, {"LéA, nó"}},
        {{"Zúg a", "szél."}, "ABC", true, false, {"avj c", "üAhó."}},
    };
    const bool savedMagyar = MagyarABC, savedNullatol = Nullatol;
    for (const Example& e : examples) {
        SCOPED_TRACE(e.input[0] + " / " + e.key);
        MagyarABC = e.magyar;
        Nullatol = e.nullatol;
        MemoryLines in, out, back;
        for (const auto& line : e.input) {
            EXPECT_NE(guide.find("\"" + line + "\""), std::string::npos);
            in.append(*utf8ToCp1250(line));
        }
        EXPECT_NE(guide.find("\"" + e.key + "\""), std::string::npos);
        SzovegKodol(in, *utf8ToCp1250(e.key), +1, out, CipherSettings::fromSwitches());
        SzovegKodol(out, *utf8ToCp1250(e.key), -1, back, CipherSettings::fromSwitches());
        ASSERT_EQ(out.count(), static_cast<int>(e.output.size()));
        for (std::size_t i = 0; i < e.output.size(); ++i) {
            EXPECT_EQ(cp1250ToUtf8(out.line(static_cast<int>(i))), e.output[i]);
            EXPECT_NE(guide.find("\"" + e.output[i] + "\""), std::string::npos) << e.output[i];
        }
        EXPECT_EQ(back.text(), in.text());
    }
    MagyarABC = savedMagyar;
    Nullatol = savedNullatol;
}

} // namespace
