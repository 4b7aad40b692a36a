// The shared main of the window tests: one application object for all tests, on the offscreen
// platform unless the environment names another (test discovery runs the binary without the
// environment that ctest sets).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/ProgramStart.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    const auto application = StartApplication(argc, argv);
    return RUN_ALL_TESTS();
}
