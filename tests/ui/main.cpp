// The shared main of the window tests: one application object for all tests, on the offscreen
// platform unless the environment names another (test discovery runs the binary without the
// environment that ctest sets).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/toolkit/Application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    InstallFontSubstitutes();
    return RUN_ALL_TESTS();
}
