// The main window driven through its real widgets, built by program start as the program builds it;
// message boxes and file dialogs are answered through their seams unless a test needs the real box.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Betusor.h"
#include "core/Cp1250.h"
#include "core/MemoryLines.h"
#include "core/Vigenere.h"
#include "tests/common/LayoutValues.h"
#include "tests/common/WindowControls.h"
#include "ui/KiertekelesUnit.h"
#include "ui/KulcsfejtesUnit.h"
#include "ui/ProgramStart.h"
#include "ui/TajekoztatoUnit.h"
#include "ui/Unit1.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"

#include "tests/common/Files.h"
#include "tests/common/Lines.h"
#include "tests/common/TypeText.h"

namespace {

const std::string kReportTail = "\r\rPress Ok to ignore.\rPress Cancel to stop the program.";
const std::string kOpenCancelled = "A f\xE1jlmegnyit\xE1s sikertelen.";
const std::string kSaveCancelled = "A f\xE1jlment\xE9s sikertelen.";
// "abc" with the key "A" (position 1 of the Hungarian ring, shift 1): encoded "ácd", decoded "Záb".
const std::string kEncodedAbc = "\xE1"
                                "cd\r\n";
const std::string kDecodedAbc = "Z\xE1"
                                "b\r\n";
const std::string kLongLine = "Ez egy hosszu sor, amelyet a szovegdoboz a szelessegenel tobbszor is megtor, mert "
                              "sokkal szelesebb annal, ami egy sorban elfer a kepernyon.";

// The width a control gives its caption.
int captionRoom(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) {
        return widget->contentsRect().width();
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents =
        qobject_cast<QCheckBox*>(button) != nullptr ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button).width();
}

} // namespace

class FoFormTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        MagyarABC = false;
        Nullatol = false;
        MessageBoxSeam::setAnswerer([this](const MessageBoxSeam::Box& box) {
            boxes.push_back(box);
            return true;
        });
        FileDialogSeam::setAnswerer([this](FileDialogSeam::Kind, const QString& title) {
            dialogTitles.push_back(title);
            if (onDialog) {
                onDialog();
            }
            return nextFileName;
        });
        CreateWindows();
        FoForm->show();
        activate();
    }

    void TearDown() override {
        DestroyWindows();
        MessageBoxSeam::clearAnswerer();
        FileDialogSeam::clearAnswerer();
    }

    static void activate() {
        FoForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FoForm));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The nine items that change their enabled state, "1" for enabled, in the order
    // Kód&olás, &Dekódolás, &Törlések, O&utput->inputba, &Kiértékelés, Betű&gyakoriság, &Egyebek...,
    // &Tájékoztató, Fájlb&a; then the key-recovery item Kulcs&fejtés... and the step-by-step item
    // &Lépésenként....
    static std::string states() {
        std::string s;
        for (const QAction* item :
             {foform::miKodolas(), foform::miDekodolas(), foform::miTorlesek(), foform::miOutputInputba(),
              foform::miKiertekeles(), foform::miBetugyakorisag(), foform::miEgyebek(), foform::miTajekoztato()}) {
            s += item->isEnabled() ? '1' : '0';
        }
        s += foform::btFajlba()->isEnabled() ? '1' : '0';
        s += foform::miKulcsfejtes()->isEnabled() ? '1' : '0';
        s += foform::miLepesenkent()->isEnabled() ? '1' : '0';
        return s;
    }

    static void typeInput(const QString& text) { typeText(foform::mmInput(), text); }
    static void typeKey(const QString& text) { typeText(foform::edKulcs(), text); }
    static std::string inputText() { return foform::mmInput()->lines().text(); }
    static std::string outputText() { return foform::mmOutput()->lines().text(); }

    void load(std::optional<QString> name) {
        nextFileName = std::move(name);
        QTest::mouseClick(foform::btFajlbol(), Qt::LeftButton);
    }
    void save(std::optional<QString> name) {
        nextFileName = std::move(name);
        QTest::mouseClick(foform::btFajlba(), Qt::LeftButton);
    }

    std::vector<MessageBoxSeam::Box> boxes;
    std::vector<QString> dialogTitles;
    std::optional<QString> nextFileName;
    std::function<void()> onDialog;

private:
    QTemporaryDir m_dir;
};

// Each case: what happens, then the nine items' states.
struct StateCase {
    const char* name;
    void (*steps)(FoFormTest&);
    const char* expected;
};

class StateTable : public FoFormTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateTable, ItemsAfterTrigger) {
    GetParam().steps(*this);
    EXPECT_EQ(states(), GetParam().expected);
    // A submenu and its item in the menu bar show one state.
    for (const QAction* item : {foform::miFomenu(), foform::miKiertekeles(), foform::miSegitseg()}) {
        EXPECT_EQ(item->menu()->isEnabled(), item->isEnabled()) << item->objectName().toStdString();
    }
}

// Order of the states: Kodolas Dekodolas Torlesek OutputInputba Kiertekeles Betugyakorisag Egyebek
// Tajekoztato btFajlba, then the key-recovery item Kulcsfejtes, enabled exactly while the input has
// lines, and last the step-by-step item Lepesenkent, enabled exactly when Kodolas is.
const StateCase kStateCases[] = {
    {"AtStart", [](FoFormTest&) {}, "00110001000"},
    {"InputTypedWithoutKey", [](FoFormTest&) { FoFormTest::typeInput(QStringLiteral("a")); }, "00111111010"},
    {"KeyTypedAfterInput",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
     },
     "11111111011"},
    {"KeyTypedWithoutInput", [](FoFormTest&) { FoFormTest::typeKey(QStringLiteral("k")); }, "00110001000"},
    {"InputTypedAfterKey",
     [](FoFormTest&) {
         FoFormTest::typeKey(QStringLiteral("k"));
         FoFormTest::typeInput(QStringLiteral("a"));
     },
     "11111111011"},
    {"Encode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
     },
     "11111111111"},
    {"Decode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miDekodolas()->trigger();
     },
     "11111111111"},
    {"KeystrokeAfterEncode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         FoFormTest::typeKey(QStringLiteral("x"));
     },
     "11111111011"},
    {"LastKeyCharacterDeletedAfterEncode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         QTest::keyClick(foform::edKulcs(), Qt::Key_Backspace);
     },
     "00111111110"},
    {"ClearAfterEncode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         foform::miTorlesek()->trigger();
     },
     "00000001000"},
    {"OutputToInputStaysOffAfterClear",
     [](FoFormTest&) {
         foform::miTorlesek()->trigger();
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
     },
     "11101111111"},
    {"OutputToInputAfterEncode",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         foform::miOutputInputba()->trigger();
     },
     "11111111011"},
    {"OutputToInputOfAnEmptyOutputKeepsTheEvaluationItems",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miOutputInputba()->trigger();
     },
     "00111111000"},
    {"InputEditDecidesTheEvaluationItemsOverTheOutput",
     [](FoFormTest&) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         QTest::keyClick(foform::mmInput(), Qt::Key_Backspace);
     },
     "00110001100"},
    {"LoadWithAKey",
     [](FoFormTest& t) {
         writeFile(t.path(QStringLiteral("in.txt")).toStdString(), "abc");
         FoFormTest::typeKey(QStringLiteral("k"));
         t.load(t.path(QStringLiteral("in.txt")));
     },
     "11111111011"},
    {"LoadAnEmptyFile",
     [](FoFormTest& t) {
         writeFile(t.path(QStringLiteral("empty.txt")).toStdString(), "");
         FoFormTest::typeKey(QStringLiteral("k"));
         FoFormTest::typeInput(QStringLiteral("a"));
         t.load(t.path(QStringLiteral("empty.txt")));
     },
     "00111111000"},
    {"LoadCancelled",
     [](FoFormTest& t) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         t.load(std::nullopt);
     },
     "11111111011"},
    {"LoadFailed",
     [](FoFormTest& t) {
         FoFormTest::typeInput(QStringLiteral("a"));
         t.load(t.path(QStringLiteral("nincs.txt")));
     },
     "00111111010"},
    {"SaveAfterEncode",
     [](FoFormTest& t) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         t.save(t.path(QStringLiteral("out.txt")));
     },
     "11111111011"},
    {"SaveCancelled",
     [](FoFormTest& t) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         t.save(std::nullopt);
     },
     "11111111111"},
    {"SaveFailed",
     [](FoFormTest& t) {
         FoFormTest::typeInput(QStringLiteral("a"));
         FoFormTest::typeKey(QStringLiteral("k"));
         foform::miKodolas()->trigger();
         t.save(t.path(QStringLiteral("nincs/out.txt")));
     },
     "11111111111"},
};

INSTANTIATE_TEST_SUITE_P(FoForm, StateTable, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// The desktop knows the program by its name, version and desktop entry, and every window, the
// message boxes included, shows its icon in every size drawn for it.
TEST_F(FoFormTest, TheProgramHasItsIdentityAndEveryWindowItsIcon) {
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("titkositas"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(TITKOSITAS_VERSION));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(TITKOSITAS_APP_ID));
    for (const QWidget* window : std::initializer_list<const QWidget*>{FoForm, TajekoztatoForm, KiertekelesForm,
                                                                       KulcsfejtesForm, new QMessageBox(FoForm)}) {
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            EXPECT_TRUE(sizes.contains(QSize(side, side))) << window->metaObject()->className() << " " << side;
        }
    }
}

TEST_F(FoFormTest, WindowAsDesigned) {
    expectLayoutValues({
        {FoForm, nullptr, "windowTitle", QStringLiteral("Titkosítás")},
        {FoForm, "centralwidget", "size", QSize(400, 290)},
        {FoForm, "cbMagyarABC", "checked", true},
        {FoForm, "cbNullatol", "checked", false},
        {FoForm, "cbMagyarABC", "toolTip", QStringLiteral("a rendezési sorrend magyar szabály szerinti-e?")},
        {FoForm, "mmOutput", "readOnly", true},
        {FoForm, "mmInput", "readOnly", false},
    });

    struct Control {
        const char* name;
        QRect geometry;
        QString caption;
    };
    const Control controls[] = {
        {"lbKulcsSzoveg", {13, 31, 35, 20}, QStringLiteral("Kulcs")},
        {"lbInputSzoveg", {13, 61, 83, 17}, QStringLiteral("Inputszöveg")},
        {"lbOutputSzoveg", {13, 173, 89, 17}, QStringLiteral("Outputszöveg")},
        {"edKulcs", {55, 31, 75, 20}, QString()},
        {"btFajlbol", {24, 96, 59, 25}, QStringLiteral("Fájl&ból")},
        {"btFajlba", {24, 208, 59, 25}, QStringLiteral("Fájlb&a")},
        {"cbMagyarABC", {288, 31, 91, 20}, QStringLiteral("Magyar ABC?")},
        {"mmOutput", {98, 173, 284, 96}, QString()},
        {"mmInput", {98, 61, 284, 107}, QString()},
        {"cbNullatol", {192, 31, 90, 20}, QStringLiteral("Nullától-e?")},
    };
    for (const Control& c : controls) {
        auto* widget = FoForm->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        // Only "Nullától-e?" is reached with Tab; the others take the focus by a click.
        const Qt::FocusPolicy expected = QLatin1String(c.name) == QLatin1String("cbNullatol")    ? Qt::StrongFocus
                                         : QLatin1String(c.name).startsWith(QLatin1String("lb")) ? Qt::NoFocus
                                                                                                 : Qt::ClickFocus;
        EXPECT_EQ(widget->focusPolicy(), expected) << c.name;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), c.caption);
        }
        if (!c.caption.isEmpty()) {
            EXPECT_LE(widget->fontMetrics().horizontalAdvance(QString(c.caption).remove(QLatin1Char('&'))),
                      captionRoom(widget))
                << c.name << " shows its whole caption";
        }
    }
    // Later controls lie above earlier ones.
    const QObjectList order = FoForm->centralWidget()->children();
    ASSERT_EQ(order.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        EXPECT_EQ(order[static_cast<int>(i)]->objectName(), QLatin1String(controls[i].name));
    }
    // A resized window moves and sizes no control.
    FoForm->resize(700, 500);
    for (const Control& c : controls) {
        EXPECT_EQ(FoForm->findChild<QWidget*>(QLatin1String(c.name))->geometry(), c.geometry) << c.name;
    }

    struct Look {
        const char* name;
        bool bold;
        bool italic;
        QPalette::ColorRole role;
        QColor colour;
    };
    const Look looks[] = {
        {"lbKulcsSzoveg", true, false, QPalette::WindowText, Qt::black},
        {"lbInputSzoveg", true, false, QPalette::WindowText, Qt::red},
        {"lbOutputSzoveg", true, false, QPalette::WindowText, Qt::blue},
        {"mmInput", false, true, QPalette::Text, Qt::red},
        {"mmOutput", false, true, QPalette::Text, Qt::blue},
    };
    for (const Look& l : looks) {
        const QWidget* widget = FoForm->findChild<QWidget*>(QLatin1String(l.name));
        EXPECT_EQ(widget->font().family(), QStringLiteral("Book Antiqua")) << l.name;
        EXPECT_EQ(widget->font().pixelSize(), 13) << l.name;
        EXPECT_EQ(widget->font().bold(), l.bold) << l.name;
        EXPECT_EQ(widget->font().italic(), l.italic) << l.name;
        EXPECT_EQ(widget->palette().color(l.role), l.colour) << l.name;
    }

    EXPECT_EQ(FoForm->focusWidget(), foform::cbNullatol()) << "the only tab stop has the focus at start";
    EXPECT_TRUE(MagyarABC) << "the first activation switches the Hungarian ring on";
    EXPECT_FALSE(Nullatol);

    const std::pair<QAction*, QString> menu[] = {
        {foform::miFomenu(), QStringLiteral("&Főmenü")},
        {foform::miKodolas(), QStringLiteral("Kód&olás")},
        {foform::miDekodolas(), QStringLiteral("&Dekódolás")},
        {foform::miTorlesek(), QStringLiteral("&Törlések")},
        {foform::miOutputInputba(), QStringLiteral("O&utput->inputba")},
        {foform::miKilepes(), QStringLiteral("&Kilépés")},
        {foform::miKiertekeles(), QStringLiteral("&Kiértékelés")},
        {foform::miBetugyakorisag(), QStringLiteral("Betű&gyakoriság")},
        {foform::miEgyebek(), QStringLiteral("&Egyebek...")},
        {foform::miKulcsfejtes(), QStringLiteral("Kulcs&fejtés...")},
        {foform::miLepesenkent(), QStringLiteral("&Lépésenként...")},
        {foform::miSegitseg(), QStringLiteral("&Segítség")},
        {foform::miTajekoztato(), QStringLiteral("&Tájékoztató")},
        {foform::miNevjegy(), QStringLiteral("&Névjegy")},
    };
    for (const auto& [item, caption] : menu) {
        EXPECT_EQ(item->text(), caption);
        EXPECT_TRUE(item->shortcut().isEmpty()) << caption.toStdString();
    }
    EXPECT_EQ(FoForm->menuBar()->actions(),
              (QList<QAction*>{foform::miFomenu(), foform::miKiertekeles(), foform::miSegitseg()}));
    EXPECT_EQ(foform::miFomenu()->menu()->actions(),
              (QList<QAction*>{foform::miKodolas(), foform::miDekodolas(), foform::miTorlesek(),
                               foform::miOutputInputba(), foform::miKilepes()}));
    EXPECT_EQ(foform::miKiertekeles()->menu()->actions(),
              (QList<QAction*>{foform::miBetugyakorisag(), foform::miEgyebek(), foform::miKulcsfejtes(),
                               foform::miLepesenkent()}));
    EXPECT_EQ(foform::miSegitseg()->menu()->actions(), (QList<QAction*>{foform::miTajekoztato(), foform::miNevjegy()}));
}

// Screen readers name each field by the caption beside it; nothing visible changes for it.
TEST_F(FoFormTest, FieldsCarryTheNamesTheirCaptionsShow) {
    const std::pair<const char*, QString> fields[] = {
        {"edKulcs", QStringLiteral("Kulcs")},
        {"mmInput", QStringLiteral("Inputszöveg")},
        {"mmOutput", QStringLiteral("Outputszöveg")},
    };
    for (const auto& [name, caption] : fields) {
        QAccessibleInterface* field =
            QAccessible::queryAccessibleInterface(FoForm->findChild<QWidget*>(QString::fromLatin1(name)));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->text(QAccessible::Name), caption) << name;
    }
    EXPECT_TRUE(FoForm->findChild<QLineEdit*>(QStringLiteral("edKulcs"))->text().isEmpty());
}

// The text areas leave Tab and Shift+Tab to the window: the focus moves to its tab stop, and no
// tab character goes into the text.
TEST_F(FoFormTest, TabInATextAreaMovesTheFocusAlongTheTabOrder) {
    typeInput(QStringLiteral("ab"));
    auto* const tabStop = FoForm->findChild<QCheckBox*>(QStringLiteral("cbNullatol"));
    for (const char* name : {"mmInput", "mmOutput"}) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            auto* area = FoForm->findChild<TMemo*>(QString::fromLatin1(name));
            area->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), area) << name;
            QTest::keyClick(area, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            EXPECT_EQ(QApplication::focusWidget(), tabStop) << name << (modifiers ? " Shift+Tab" : " Tab");
        }
    }
    EXPECT_EQ(inputText(), "ab");
    EXPECT_EQ(outputText(), "");
}

TEST_F(FoFormTest, EncodeAndDecodeRunTheTransformOverTheDisplayedLines) {
    typeInput(QString::fromStdString(kLongLine));
    QTest::keyClick(foform::mmInput(), Qt::Key_Return);
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();

    // The key runs on across the displayed lines, so they encode as the hard line would.
    MemoryLines expected;
    SzovegKodol(MemoryLines(kLongLine + "\r\nabc"), "A", +1, expected, CipherSettings::fromSwitches());
    const std::vector<std::string> lines = linesOf(foform::mmOutput()->lines());
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        joined += lines[i];
    }
    EXPECT_EQ(joined, expected.line(0));
    EXPECT_EQ(lines.back(), expected.line(1));

    foform::miDekodolas()->trigger();
    MemoryLines decoded;
    SzovegKodol(MemoryLines(kLongLine + "\r\nabc"), "A", -1, decoded, CipherSettings::fromSwitches());
    EXPECT_EQ(linesOf(foform::mmOutput()->lines()).back(), decoded.line(1));

    // The check boxes switch the ring and the key shift at once.
    QTest::mouseClick(foform::cbMagyarABC(), Qt::LeftButton);
    QTest::mouseClick(foform::cbNullatol(), Qt::LeftButton);
    EXPECT_FALSE(MagyarABC);
    EXPECT_TRUE(Nullatol);
    foform::miOutputInputba()->trigger();
    foform::miTorlesek()->trigger();
    typeInput(QStringLiteral("Zz"));
    typeKey(QStringLiteral("B"));
    foform::miKodolas()->trigger();
    // English ring, shift 2 - 1 = 1: Z -> a, z -> A.
    EXPECT_EQ(outputText(), "aA\r\n");
}

TEST_F(FoFormTest, OutputToInputCopiesTheDisplayedLinesAsHardLines) {
    typeInput(QString::fromStdString(kLongLine));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    const std::vector<std::string> output = linesOf(foform::mmOutput()->lines());
    ASSERT_GE(output.size(), 2u);
    std::vector<int> inputCounts;
    QObject::connect(foform::mmInput(), &TMemo::change,
                     [&] { inputCounts.push_back(foform::mmInput()->lines().count()); });

    foform::miOutputInputba()->trigger();
    EXPECT_EQ(linesOf(foform::mmInput()->lines()), output);
    std::string hardLines;
    for (const std::string& line : output) {
        hardLines += line + "\r\n";
    }
    EXPECT_EQ(inputText(), hardLines);
    EXPECT_EQ(linesOf(foform::mmOutput()->lines()), output) << "the output keeps its lines";
    // The input rule ran once per copied line, each time with that line in place.
    std::vector<int> expectedCounts;
    for (int i = 1; i <= static_cast<int>(output.size()); ++i) {
        expectedCounts.push_back(i);
    }
    EXPECT_EQ(inputCounts, expectedCounts);
}

TEST_F(FoFormTest, ClearEmptiesTextsAndKeyButKeepsTheSwitches) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    QTest::mouseClick(foform::cbNullatol(), Qt::LeftButton);
    foform::miTorlesek()->trigger();
    EXPECT_EQ(inputText(), "");
    EXPECT_EQ(outputText(), "");
    EXPECT_EQ(foform::edKulcs()->text(), QString());
    EXPECT_TRUE(foform::cbMagyarABC()->isChecked());
    EXPECT_TRUE(foform::cbNullatol()->isChecked());
    EXPECT_TRUE(Nullatol);
}

TEST_F(FoFormTest, EnterReleasedInTheKeyFieldEncodes) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    EXPECT_EQ(outputText(), "");
    QTest::keyClick(foform::edKulcs(), Qt::Key_Return);
    EXPECT_EQ(outputText(), kEncodedAbc);
}

TEST_F(FoFormTest, AltWithAButtonsAccessKeyPressesItAtOnce) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    QTest::mouseClick(foform::edKulcs(), Qt::LeftButton);
    foform::miDekodolas()->trigger();
    std::string outputWhenAsked;
    onDialog = [&] { outputWhenAsked = outputText(); };

    // The key field is left first, so the save writes the encoding; all before the key click returns.
    nextFileName = path(QStringLiteral("ki.txt"));
    QTest::keyClick(foform::edKulcs(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save file as")});
    EXPECT_EQ(outputWhenAsked, kEncodedAbc);
    EXPECT_EQ(readFile(path(QStringLiteral("ki.txt")).toStdString()), kEncodedAbc);
    EXPECT_NE(FoForm->focusWidget(), foform::edKulcs());
    EXPECT_FALSE(foform::btFajlba()->isEnabled());

    nextFileName = std::nullopt;
    QTest::keyClick(FoForm, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(dialogTitles.size(), 2u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kOpenCancelled);

    // A disabled button's key does nothing.
    QTest::keyClick(FoForm, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(dialogTitles.size(), 2u);
    EXPECT_EQ(FoForm->focusWidget(), foform::btFajlbol());
}

TEST_F(FoFormTest, TheKeyFieldDoesNothingWhileEncodingIsDisabled) {
    typeKey(QStringLiteral("A"));
    QTest::mouseClick(foform::edKulcs(), Qt::LeftButton);
    QTest::keyClick(foform::edKulcs(), Qt::Key_Return);
    QTest::mouseClick(foform::btFajlbol(), Qt::LeftButton); // focus leaves; the dialog is cancelled
    EXPECT_EQ(outputText(), "");
    EXPECT_EQ(states(), "00110001000");
}

TEST_F(FoFormTest, EnteringAndLeavingTheKeyFieldEncodes) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    QTest::mouseClick(foform::edKulcs(), Qt::LeftButton);
    EXPECT_EQ(outputText(), kEncodedAbc);

    // Leaving the key field for "Fájlb&a" replaces a decoded output by the encoding before the save.
    foform::miDekodolas()->trigger();
    EXPECT_EQ(outputText(), kDecodedAbc);
    std::string outputWhenAsked;
    onDialog = [&] { outputWhenAsked = outputText(); };
    save(path(QStringLiteral("out.txt")));
    EXPECT_EQ(outputWhenAsked, kEncodedAbc);
    EXPECT_EQ(readFile(path(QStringLiteral("out.txt")).toStdString()), kEncodedAbc);
}

TEST_F(FoFormTest, AMessageBoxTakesTheFocusAwayAndItsReturnEncodesAgain) {
    MessageBoxSeam::clearAnswerer(); // the real box, so the window loses and regains activation
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    QTest::mouseClick(foform::edKulcs(), Qt::LeftButton);
    foform::miDekodolas()->trigger();
    ASSERT_EQ(outputText(), kDecodedAbc);

    std::string outputWhileShown;
    QString boxText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }));
        outputWhileShown = outputText();
        boxText = box->text();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing()) << "the about box shows one line";
        // Whatever changed meanwhile, the return to the window runs its activation and the key field's entry.
        foform::miDekodolas()->trigger();
        MagyarABC = false;
        box->buttons().constFirst()->click();
    });
    foform::miNevjegy()->trigger();
    EXPECT_EQ(outputWhileShown, kEncodedAbc);
    EXPECT_EQ(boxText, QStringLiteral("titkositas 1.0 - Készítette: a Titkosítás csapata."));
    // Back before the command returns, without waiting for the desktop.
    EXPECT_TRUE(FoForm->isActiveWindow());
    EXPECT_EQ(FoForm->focusWidget(), foform::edKulcs());
    EXPECT_EQ(outputText(), kEncodedAbc);
    EXPECT_TRUE(MagyarABC);
}

TEST_F(FoFormTest, ActivationTakesTheRingSwitchFromItsCheckBoxButNotTheShiftSwitch) {
    QTest::mouseClick(foform::cbMagyarABC(), Qt::LeftButton);
    EXPECT_FALSE(MagyarABC);
    MagyarABC = true;
    Nullatol = true;
    TajekoztatoForm->show();
    TajekoztatoForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(TajekoztatoForm));
    activate();
    EXPECT_FALSE(MagyarABC);
    EXPECT_TRUE(Nullatol);
}

TEST_F(FoFormTest, LoadReplacesTheInputWithTheFileAsItStands) {
    typeInput(QStringLiteral("régi"));
    typeKey(QStringLiteral("k"));
    const std::string bytes = "els\xF5\r\nm\xE1sodik"; // no break after the last line
    writeFile(path(QStringLiteral("be.txt")).toStdString(), bytes);
    load(path(QStringLiteral("be.txt")));
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Open existing file")});
    EXPECT_EQ(inputText(), bytes);
    EXPECT_EQ(linesOf(foform::mmInput()->lines()), (std::vector<std::string>{"els\xF5", "m\xE1sodik"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FoFormTest, SaveWritesTheOutputLinesEachWithItsBreak) {
    writeFile(path(QStringLiteral("ki.txt")).toStdString(),
              std::string(1000, 'x')); // an older, longer file leaves no trace
    typeInput(QStringLiteral("abc"));
    QTest::keyClick(foform::mmInput(), Qt::Key_Return);
    QTest::keyClick(foform::mmInput(), Qt::Key_Return);
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    save(path(QStringLiteral("ki.txt")));
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save file as")});
    EXPECT_EQ(readFile(path(QStringLiteral("ki.txt")).toStdString()), "\xE1"
                                                                      "cd\r\n\r\n\xE1"
                                                                      "cd\r\n");
}

TEST_F(FoFormTest, CancelledDialogsSayso) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    const std::string before = states();
    load(std::nullopt);
    save(std::nullopt);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, MessageBoxSeam::Box::Message);
    EXPECT_EQ(boxes[0].text, kOpenCancelled);
    EXPECT_EQ(boxes[1].kind, MessageBoxSeam::Box::Message);
    EXPECT_EQ(boxes[1].text, kSaveCancelled);
    EXPECT_EQ(inputText(), "abc");
    EXPECT_EQ(outputText(), kEncodedAbc);
    EXPECT_EQ(states(), before);
}

// Qt's own texts are Hungarian: the save dialog's labels and buttons, the text fields' context menus.
TEST_F(FoFormTest, QtsOwnDialogAndMenuTextsAreHungarian) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    FileDialogSeam::clearAnswerer();
    QStringList labels;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        dialog->reject();
    });
    QTest::mouseClick(foform::btFajlba(), Qt::LeftButton);
    EXPECT_TRUE(labels.contains(QStringLiteral("Keresés itt:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Fájl &neve:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Menté&s"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Mégse"))) << buttons.join(u'|').toStdString();
    ASSERT_EQ(boxes.size(), 1u); // the cancelled save says so

    for (QWidget* field : std::initializer_list<QWidget*>{foform::edKulcs(), foform::mmInput()}) {
        QStringList items;
        QTimer::singleShot(0, [&items] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (const QAction* item : menu->actions())
                if (!item->isSeparator())
                    items << item->text().section(u'\t', 0, 0);
            menu->close();
        });
        QWidget* target = field == foform::mmInput() ? foform::mmInput()->viewport() : field;
        const QPoint middle = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, target->mapToGlobal(middle));
        QApplication::sendEvent(target, &event);
        ASSERT_TRUE(QTest::qWaitFor([&items] { return !items.isEmpty(); })) << field->objectName().toStdString();
        EXPECT_EQ(items.constFirst(), QStringLiteral("&Visszavonás")) << field->objectName().toStdString();
        EXPECT_EQ(items.constLast(), QStringLiteral("Összes kijelölése")) << field->objectName().toStdString();
    }
}

TEST_F(FoFormTest, FileErrorsReachTheErrorReportWithTheNameAsGiven) {
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    foform::miKodolas()->trigger();
    const std::string before = states();

    const QString missing = path(QStringLiteral("nincs \u0151sz.txt"));
    load(missing);
    const QString unwritable = path(QStringLiteral("nincs/ki.txt"));
    save(unwritable);

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].kind, MessageBoxSeam::Box::ErrorReport);
    // The name shows as the user chose it: "ő" is one Windows-1250 character, not two bytes of UTF-8.
    EXPECT_EQ(boxes[0].text, "Unable to open file \"" + *utf8ToCp1250(missing.toStdString()) + "\"." + kReportTail);
    EXPECT_EQ(boxes[1].kind, MessageBoxSeam::Box::ErrorReport);
    EXPECT_EQ(boxes[1].text, "Unable to create file \"" + unwritable.toStdString() + "\"." + kReportTail);
    EXPECT_EQ(inputText(), "abc");
    EXPECT_EQ(outputText(), kEncodedAbc);
    EXPECT_EQ(states(), before) << "\"Fájlb&a\" stays enabled after a failed save";
}

TEST_F(FoFormTest, ExitEndsTheProgramWhateverTheOtherWindowsShow) {
    // The key field has the focus with encoding enabled: leaving it on the way out encodes nothing.
    typeInput(QStringLiteral("abc"));
    typeKey(QStringLiteral("A"));
    QTest::mouseClick(foform::edKulcs(), Qt::LeftButton);
    int outputChanges = 0;
    QObject::connect(foform::mmOutput(), &TMemo::change, [&] { ++outputChanges; });
    TajekoztatoForm->show();
    QTimer::singleShot(0, [] { foform::miKilepes()->trigger(); });
    QTimer watchdog;
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(FoForm->isVisible());
    EXPECT_EQ(outputChanges, 0);
}
