#pragma once
// The fixture of the tests that drive the program's windows together: the switches as a program
// start finds them, the windows created with the main window shown and active, and any message box
// answered and remembered, so that a test fails when one was shown.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

#include "core/Betusor.h"
#include "ui/ProgramStart.h"
#include "ui/Unit1.h"
#include "ui/toolkit/MessageBoxes.h"

#include "tests/common/WindowControls.h"

class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MagyarABC = false;
        Nullatol = false;
        MessageBoxSeam::setAnswerer([this](const MessageBoxSeam::Box& box) {
            m_boxes.push_back(box);
            return true;
        });
        CreateWindows();
        FoForm->show();
        activate(FoForm);
    }

    void TearDown() override {
        DestroyWindows();
        MessageBoxSeam::clearAnswerer();
        EXPECT_TRUE(m_boxes.empty()) << "a window showed a message box";
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The switches as the student sets them, by their check boxes.
    static void setSwitches(bool hungarian, bool fromZero) {
        if (foform::cbMagyarABC()->isChecked() != hungarian)
            QTest::mouseClick(foform::cbMagyarABC(), Qt::LeftButton);
        if (foform::cbNullatol()->isChecked() != fromZero)
            QTest::mouseClick(foform::cbNullatol(), Qt::LeftButton);
    }

private:
    std::vector<MessageBoxSeam::Box> m_boxes;
};
