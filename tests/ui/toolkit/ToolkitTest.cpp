// The toolkit layer on its own: Windows-1250 text at the widget edge, the text area's line list,
// the key field's events, the message boxes and the file dialogs; charts saved as images and tables
// copied as cells.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/ChartImage.h"
#include "ui/toolkit/Cp1250Text.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/FileDialogs.h"
#include "ui/toolkit/Memo.h"
#include "ui/toolkit/MessageBoxes.h"
#include "ui/toolkit/TableCopy.h"
#include "ui/toolkit/WindowFocus.h"

#include "tests/common/Files.h"
#include "tests/common/Lines.h"
#include "tests/common/TypeText.h"

namespace {

// A text area as the main window has it: 284 pixels wide, the input's font.
struct ShownMemo {
    ShownMemo() {
        QFont font(QStringLiteral("Book Antiqua"));
        font.setItalic(true);
        font.setPixelSize(13);
        memo.setFont(font);
        memo.setGeometry(100, 100, 284, 107);
        memo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
    }
    TMemo memo;
    LineList& lines() { return memo.lines(); }
};

// Words enough to wrap several times at 284 pixels.
const std::string kLongLine = "Ez egy hosszu sor, amelyet a szovegdoboz a szelessegenel tobbszor is megtor, mert "
                              "sokkal szelesebb annal, ami egy sorban elfer a kepernyon.";

// Runs `action` on the next modal widget once it is up.
void onModal(const std::function<void(QWidget*)>& action) {
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

} // namespace

TEST(Cp1250Text, EveryByteComesBackUnchanged) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    EXPECT_EQ(qStringToCp1250(cp1250ToQString(bytes)), bytes);
    EXPECT_TRUE(isCp1250Text(cp1250ToQString(bytes)));
}

TEST(Cp1250Text, CharactersWithoutAByteBecomeQuestionMarks) {
    // Cyrillic, an è (not in Windows-1250), an emoji (a surrogate pair: one "?").
    const QString text = QStringLiteral("a\u0436\u00E8\U0001F600\u0151");
    EXPECT_FALSE(isCp1250Text(text));
    EXPECT_EQ(keepCp1250(text), QStringLiteral("a???\u0151"));
    EXPECT_EQ(qStringToCp1250(text), "a???\xF5");
}

TEST(MemoLines, CountRules) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},       {"t", {"t"}}, {"t\r\n", {"t"}}, {"t\r\n\r\n", {"t", ""}}, {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    ShownMemo area;
    for (const Case& c : cases) {
        area.lines().setText(c.text);
        EXPECT_EQ(linesOf(area.lines()), c.lines) << "text: " << c.text;
        EXPECT_EQ(area.lines().hasLines(), !c.lines.empty()) << "text: " << c.text;
        EXPECT_EQ(area.lines().text(), c.text) << "text: " << c.text;
    }
}

TEST(MemoLines, AppendRulesAndChangeEvents) {
    struct Case {
        std::string before;
        std::string appended;
        std::string after;
        int count;
    };
    const std::vector<Case> cases = {
        {"", "s", "s\r\n", 1}, {"t", "s", "t\r\ns\r\n", 2},   {"t\r\n", "s", "t\r\ns\r\n", 2},
        {"", "", "\r\n", 1},   {"t\r\n", "", "t\r\n\r\n", 2},
    };
    ShownMemo area;
    std::vector<int> countsSeen;
    QObject::connect(&area.memo, &TMemo::change, [&] { countsSeen.push_back(area.lines().count()); });
    for (const Case& c : cases) {
        countsSeen.clear();
        area.lines().setText(c.before);
        area.lines().append(c.appended);
        EXPECT_EQ(area.lines().text(), c.after) << "before: " << c.before;
        EXPECT_EQ(area.lines().count(), c.count) << "before: " << c.before;
        // One event, raised after the line is in place.
        EXPECT_EQ(countsSeen, std::vector<int>{c.count}) << "before: " << c.before;
    }
    countsSeen.clear();
    area.lines().clear();
    area.lines().setText("x\r\ny");
    EXPECT_TRUE(countsSeen.empty()) << "clear and setText raise no change";
    QTest::keyClicks(&area.memo, QStringLiteral("ab"));
    EXPECT_EQ(countsSeen.size(), 2u) << "each keystroke is a change";
}

TEST(MemoLines, ALongLineIsSeveralDisplayedLinesThatConcatenateToIt) {
    ShownMemo area;
    area.lines().setText(kLongLine + "\r\nrovid");
    const std::vector<std::string> lines = linesOf(area.lines());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "rovid");
    std::string joined;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        joined += lines[i];
        if (i + 2 < lines.size()) {
            EXPECT_EQ(lines[i].back(), ' ') << "a wrapped piece keeps its space: " << lines[i];
        }
    }
    EXPECT_EQ(joined, kLongLine);
    // Wrapping is display only: the text still holds the hard line.
    EXPECT_EQ(area.lines().text(), kLongLine + "\r\nrovid");
}

TEST(MemoLines, EveryByteButTheBreaksIsHeldAsLoaded) {
    // Control bytes and the no-break space (0xA0) included: the text and its lines keep every byte.
    std::string bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n') {
            bytes += static_cast<char>(b);
        }
    }
    ShownMemo area;
    area.lines().setText(bytes + "\r\n" + bytes);
    EXPECT_EQ(area.lines().text(), bytes + "\r\n" + bytes);
    std::string joined;
    for (const std::string& line : linesOf(area.lines())) {
        joined += line;
    }
    EXPECT_EQ(joined, bytes + bytes);
}

TEST(MemoLines, AHiddenAreaListsTheLinesItWillShow) {
    TMemo hidden;
    QFont font(QStringLiteral("Book Antiqua"));
    font.setItalic(true);
    font.setPixelSize(13);
    hidden.setFont(font);
    hidden.setGeometry(100, 100, 284, 107);
    hidden.lines().setText(kLongLine);
    const std::vector<std::string> before = linesOf(hidden.lines());
    hidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hidden));
    EXPECT_GE(before.size(), 2u);
    EXPECT_EQ(linesOf(hidden.lines()), before);
}

TEST(MemoLines, ALineOutsideTheListIsAnError) {
    ShownMemo area;
    area.lines().setText("a\r\nb");
    EXPECT_EQ(area.lines().line(1), "b");
    try {
        area.lines().line(2);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "List index (2) out of bounds");
    }
    EXPECT_THROW(area.lines().line(-1), std::out_of_range);
}

TEST(MemoLines, ABatchKeepsTheListExactAndRaisesOneChangePerLine) {
    ShownMemo area;
    area.lines().setText("first");
    std::vector<bool> hasLinesSeen;
    QObject::connect(&area.memo, &TMemo::change, [&] { hasLinesSeen.push_back(area.lines().hasLines()); });
    {
        TMemo::AppendBatch batch(area.memo);
        area.lines().clear();
        area.lines().append("");
        area.lines().append(kLongLine);
        // Inside the batch the list already holds the empty line and the pieces of the long one.
        const std::vector<std::string> inside = linesOf(area.lines());
        ASSERT_GE(inside.size(), 3u);
        EXPECT_EQ(inside[0], "");
        std::string joined;
        for (std::size_t i = 1; i < inside.size(); ++i) {
            joined += inside[i];
        }
        EXPECT_EQ(joined, kLongLine);
        area.lines().append("last");
        {
            TMemo::AppendBatch inner(area.memo);
            area.lines().append("after");
        }
        EXPECT_EQ(area.lines().line(area.lines().count() - 1), "after");
    }
    EXPECT_EQ(hasLinesSeen, std::vector<bool>(4, true));
    EXPECT_EQ(area.lines().text(), "\r\n" + kLongLine + "\r\nlast\r\nafter\r\n");
}

TEST(MemoInput, WhatWindows1250CannotHoldIsTypedAndPastedAsQuestionMarks) {
    ShownMemo area;
    typeText(&area.memo, QStringLiteral("\u0151\u0436"));
    QTest::keyClick(&area.memo, Qt::Key_Return, Qt::ShiftModifier); // a hard break, not a line separator
    QApplication::clipboard()->setText(QStringLiteral("x\u20AC\u00E8"));
    area.memo.paste();
    EXPECT_EQ(area.lines().text(), "\xF5?\r\nx\x80?");
    EXPECT_EQ(area.memo.toPlainText(), QStringLiteral("\u0151?\nx\u20AC?"));

    TEdit field;
    typeText(&field, QStringLiteral("k\u0436\u0171"));
    EXPECT_EQ(field.text(), QStringLiteral("k?\u0171"));
    EXPECT_EQ(field.bytes(), "k?\xFB");
}

// A text holds no byte 0: pasted or committed NUL characters are dropped, the rest is kept.
TEST(MemoInput, InsertedTextDropsItsNulCharacters) {
    ShownMemo area;
    QApplication::clipboard()->setText(QString::fromUtf16(u"a\0b\u0436\0", 5));
    area.memo.paste();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"c\0d", 3));
    QApplication::sendEvent(&area.memo, &commit);
    EXPECT_EQ(area.lines().text(), "ab?cd");

    TEdit field;
    QApplication::clipboard()->setText(QString::fromUtf16(u"\0k\0ey\0", 6));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("key"));
}

TEST(Edit, EnterAndEditingDoneEvents) {
    QWidget window;
    window.setGeometry(50, 50, 200, 100);
    TEdit field(&window);
    field.setFocusPolicy(Qt::ClickFocus);
    QPushButton other(&window);
    other.move(0, 40);
    other.setFocusPolicy(Qt::ClickFocus);
    int entered = 0;
    int done = 0;
    QObject::connect(&field, &TEdit::OnEnter, [&] { ++entered; });
    QObject::connect(&field, &TEdit::OnEditingDone, [&] { ++done; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    field.setText(QStringLiteral("kulcs"));
    QTest::mouseClick(&field, Qt::LeftButton);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(field.selectedText(), QStringLiteral("kulcs")) << "the click that gives the focus selects all";
    QTest::mouseClick(&field, Qt::LeftButton);
    EXPECT_FALSE(field.hasSelectedText()) << "a click in the focused field places the caret";

    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(done, 1) << "Enter released";
    QTest::keyPress(&field, Qt::Key_Enter);
    EXPECT_EQ(done, 1) << "a press alone is not done";
    QTest::keyRelease(&field, Qt::Key_Enter);
    EXPECT_EQ(done, 2);

    // Focus loss without an edit is reported too.
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(done, 3);

    // A menu popup's focus moves are not.
    field.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(entered, 2);
    EXPECT_TRUE(field.hasSelectedText());
    EXPECT_EQ(field.selectedText(), QStringLiteral("kulcs"));
    QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&field, &popupOut);
    QFocusEvent popupIn(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(&field, &popupIn);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(done, 3);
}

TEST(Application, ActivateNowTakesTheFocusFromTheWindowBelowAtOnce) {
    QWidget below;
    below.setGeometry(50, 50, 200, 100);
    TEdit field(&below);
    int done = 0;
    QObject::connect(&field, &TEdit::OnEditingDone, [&] { ++done; });
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&below));
    field.setFocus();

    QWidget other;
    other.setGeometry(300, 50, 200, 100);
    other.show();
    ActivateNow(&other);
    EXPECT_TRUE(other.isActiveWindow());
    EXPECT_EQ(done, 1) << "the field's editing is done before the call returns";
    ActivateNow(&below);
    EXPECT_EQ(QApplication::focusWidget(), &field) << "the focus returns to where it was";
}

TEST(MessageBoxes, ErrorReportTextAndFullStopRule) {
    struct Case {
        std::string message;
        std::string shown;
    };
    const std::string tail = "\r\rPress Ok to ignore.\rPress Cancel to stop the program.";
    const std::vector<Case> cases = {
        {"Unable to open file \"a.txt\"", "Unable to open file \"a.txt\"." + tail},
        {"Already ends.", "Already ends." + tail},
        {"", tail},
        {"Hib\xE1s \xF5", "Hib\xE1s \xF5." + tail},
    };
    std::vector<MessageBoxSeam::Box> boxes;
    MessageBoxSeam::setAnswerer([&](const MessageBoxSeam::Box& box) {
        boxes.push_back(box);
        return true;
    });
    for (const Case& c : cases) {
        ReportError(c.message);
    }
    ReportErrorText(QStringLiteral("Unable to open file \"\u0151sz.txt\""));
    ShowMessage("A f\xE1jlment\xE9s sikertelen.");
    MessageBoxSeam::clearAnswerer();

    ASSERT_EQ(boxes.size(), cases.size() + 2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(boxes[i].kind, MessageBoxSeam::Box::ErrorReport);
        EXPECT_EQ(boxes[i].text, cases[i].shown);
    }
    EXPECT_EQ(boxes[4].text, "Unable to open file \"\xF5sz.txt\"." + tail);
    EXPECT_EQ(boxes[5].kind, MessageBoxSeam::Box::Message);
    EXPECT_EQ(boxes[5].text, "A f\xE1jlment\xE9s sikertelen.");
}

TEST(MessageBoxes, TheRealBoxes) {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    const auto inspectAndPress = [&](const QString& pressed) {
        onModal([&, pressed](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons.clear();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == pressed) {
                    button->click();
                }
            }
        });
    };

    // Titled with the running executable's name, as the system reports it to the process.
    const QString executable = QString::fromLocal8Bit(program_invocation_short_name);
    inspectAndPress(QStringLiteral("&OK"));
    ShowMessage("A f\xE1jlmegnyit\xE1s sikertelen.");
    EXPECT_EQ(title, executable);
    EXPECT_EQ(text, QStringLiteral("A fájlmegnyitás sikertelen."));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("&OK")});

    // A name outside Windows-1250 is shown as it is, not as "?".
    inspectAndPress(QStringLiteral("&OK"));
    ReportErrorText(QStringLiteral("Unable to open file \"/tmp/\u0436.txt\""));
    EXPECT_EQ(title, executable);
    EXPECT_EQ(text, QStringLiteral("Unable to open file \"/tmp/\u0436.txt\".\n\nPress Ok to ignore.\nPress Cancel to "
                                   "stop the program."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    QStringList sorted = buttons;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("&OK"), QStringLiteral("Cancel")}));
}

TEST(MessageBoxesDeathTest, CancelInTheErrorReportEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MessageBoxSeam::setAnswerer([](const MessageBoxSeam::Box&) { return false; });
            ReportError("Unable to create file \"x\"");
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(FileDialogs, TheRealDialogsAcceptATypedNewNameAndKeepTheCurrentDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    const QString newName = dir.filePath(QStringLiteral("\u0151j.txt"));

    QString title;
    QString name;
    bool confirmsOverwrite = true;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    const auto chooseNewName = [&](bool cancel) {
        onModal([&, cancel](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            name = dialog->objectName();
            mode = dialog->acceptMode();
            confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->setDirectory(dir.path());
            if (cancel) {
                dialog->reject();
            } else {
                dialog->selectFile(newName);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
    };

    chooseNewName(false);
    EXPECT_EQ(OpenFileName(nullptr), std::optional<QString>(newName));
    EXPECT_EQ(title, QStringLiteral("Open existing file"));
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(QDir::currentPath(), before);

    chooseNewName(false);
    EXPECT_EQ(SaveFileName(nullptr), std::optional<QString>(newName));
    EXPECT_EQ(title, QStringLiteral("Save file as"));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(confirmsOverwrite);
    EXPECT_EQ(QDir::currentPath(), before);

    EXPECT_EQ(name, QStringLiteral("dlgSave"));

    // Closed without a choice, the dialog hands the activation and the focus back to its window.
    QWidget window;
    window.setGeometry(50, 50, 200, 100);
    QLineEdit field(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field.setFocus();
    chooseNewName(true);
    EXPECT_EQ(OpenFileName(&window), std::nullopt);
    EXPECT_EQ(name, QStringLiteral("DlgOpen"));
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), &field);
}

namespace {

// A chart stand-in of a known size, drawn with something on it.
struct ShownChart {
    ShownChart() {
        chart.setFixedSize(240, 130);
        chart.setText(QStringLiteral("Ábra"));
        chart.setAccessibleName(QStringLiteral("Próbaábra"));
        chart.show();
        attachChartMenu(&chart);
    }
    QAction* item(const char* name) const { return chart.findChild<QAction*>(QLatin1String(name)); }
    QLabel chart;
};

} // namespace

// Through the menu item: the name from the save dialog decides the format; each file opens and has
// the chart's size.
TEST(ChartImage, SavedPngAndSvgOpenWithTheChartsSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShownChart shown;
    ASSERT_NE(shown.item("miMentesKepkent"), nullptr);
    std::vector<FileDialogSeam::Kind> kinds;
    QString next;
    FileDialogSeam::setAnswerer([&](FileDialogSeam::Kind kind, const QString&) -> std::optional<QString> {
        kinds.push_back(kind);
        return next;
    });
    for (const char* name : {"abra.png", "abra.SVG"}) {
        next = dir.filePath(QLatin1String(name));
        shown.item("miMentesKepkent")->trigger();
    }
    FileDialogSeam::clearAnswerer();
    EXPECT_EQ(kinds, std::vector<FileDialogSeam::Kind>(2, FileDialogSeam::Kind::SaveImage));
    const QImage png(dir.filePath(QStringLiteral("abra.png")));
    EXPECT_EQ(png.size(), shown.chart.size() * shown.chart.devicePixelRatio());
    QSvgRenderer svg(dir.filePath(QStringLiteral("abra.SVG")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), shown.chart.size()));
    // Only the two files: nothing temporary is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A save that cannot be done says why in a Hungarian sentence and leaves no file; a file already
// there stays as it was.
TEST(ChartImage, FailedSavesSayWhyAndLeaveNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShownChart shown;
    writeFile(dir.filePath(QStringLiteral("regi.txt")).toStdString(), "régi");
    const struct {
        QString name;
        QString says;
    } cases[] = {
        {dir.filePath(QStringLiteral("abra.jpg")), QStringLiteral("csak .png vagy .svg végű fájlba menthető")},
        {dir.filePath(QStringLiteral("regi.txt")), QStringLiteral("csak .png vagy .svg végű fájlba menthető")},
        {dir.filePath(QStringLiteral("nincs/abra.png")), QStringLiteral("mappa nem létezik")},
        {dir.path(), QStringLiteral("csak .png vagy .svg")},
    };
    for (const auto& c : cases) {
        try {
            saveChartImage(&shown.chart, c.name);
            ADD_FAILURE() << "saved " << c.name.toStdString();
        } catch (const ImageSaveError& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("A kép")) && message.endsWith(u'.')) << e.what();
            EXPECT_TRUE(message.contains(c.says)) << e.what();
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("regi.txt")});
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("regi.txt")).toStdString()), "régi");

    // Through the menu the sentence is shown in the program's message box.
    std::vector<MessageBoxSeam::Box> boxes;
    MessageBoxSeam::setAnswerer([&](const MessageBoxSeam::Box& box) {
        boxes.push_back(box);
        return true;
    });
    FileDialogSeam::setAnswerer([&](FileDialogSeam::Kind, const QString&) -> std::optional<QString> {
        return dir.filePath(QStringLiteral("nincs/abra.svg"));
    });
    shown.item("miMentesKepkent")->trigger();
    FileDialogSeam::clearAnswerer();
    MessageBoxSeam::clearAnswerer();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageBoxSeam::Box::Message);
    EXPECT_NE(cp1250ToQString(boxes[0].text).indexOf(QStringLiteral("mappa nem létezik")), -1);
}

// A full disk is named as the reason, not the file: the file itself could be written.
TEST(ChartImage, AFullDiskIsSaidToBeFull) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShownChart shown;
    const QString name = dir.filePath(QStringLiteral("abra.svg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), name));
    try {
        saveChartImage(&shown.chart, name);
        ADD_FAILURE() << "saved onto /dev/full";
    } catch (const ImageSaveError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("A kép mentése nem sikerült: megtelt a lemez, a kép nem fért el rajta („abra.svg”)."))
            << e.what();
    }
}

// Every opening of a chart's menu shows screen readers its two items, each in the menu open now.
TEST(ChartImage, EveryOpeningOfTheMenuShowsScreenReadersItsItems) {
    ShownChart shown;
    const QStringList expected{QStringLiteral("Kép másolása"), QStringLiteral("Mentés képként...")};
    for (int opening = 1; opening <= 2; ++opening) {
        QStringList names;
        bool ownedByTheOpenMenu = true;
        QTimer::singleShot(0, [&] {
            auto* menu = QApplication::activePopupWidget();
            if (menu == nullptr)
                return;
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
                QAccessibleInterface* item = list->child(i);
                names << (item != nullptr && item->isValid() ? item->text(QAccessible::Name) : QString());
                ownedByTheOpenMenu = ownedByTheOpenMenu && item != nullptr && item->parent() != nullptr &&
                                     item->parent()->object() == menu;
            }
            menu->close();
        });
        const QPoint middle = shown.chart.rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, shown.chart.mapToGlobal(middle));
        QApplication::sendEvent(&shown.chart, &event);
        EXPECT_EQ(names, expected) << "opening " << opening;
        EXPECT_TRUE(ownedByTheOpenMenu) << "opening " << opening;
    }
}

TEST(ChartImage, CopyPutsTheChartOnTheClipboard) {
    ShownChart shown;
    QApplication::clipboard()->clear();
    shown.item("miKepMasolasa")->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), shown.chart.size() * shown.chart.devicePixelRatio());
}

// The selection's rectangle with the titles; cells outside the selection stay empty; a tab or a line
// break inside a cell would split it, so it becomes a space.
TEST(TableCopy, SelectionAsTabSeparatedCellsWithTitles) {
    QTableWidget table(3, 3);
    table.setHorizontalHeaderLabels({QStringLiteral("Egy"), QStringLiteral("Kettő"), QStringLiteral("Három")});
    table.setVerticalHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
    table.item(1, 1)->setText(QStringLiteral("x\ty\nz"));
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    attachTableCopy(&table);
    EXPECT_EQ(table.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(selectionAsText(&table).isEmpty());

    auto* selection = table.selectionModel();
    selection->select(table.model()->index(0, 1), QItemSelectionModel::Select);
    selection->select(table.model()->index(1, 2), QItemSelectionModel::Select);
    EXPECT_EQ(selectionAsText(&table), QStringLiteral("\tKettő\tHárom\na\t01\t\nb\t\t12\n"));

    table.verticalHeader()->hide();
    table.show();
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    table.setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Egy\tKettő\tHárom\n00\t01\t02\n10\tx y z\t12\n20\t21\t22\n"));
}
