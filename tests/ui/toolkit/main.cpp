// The toolkit tests' main: the toolkit's own application object and the fonts the windows are
// designed for, on the offscreen platform unless the environment names another (test discovery
// runs the binary without the environment that ctest sets). No program window is involved.
#include <gtest/gtest.h>

#include "ui/toolkit/Application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    const TApplication application(argc, argv);
    InstallFontSubstitutes();
    return RUN_ALL_TESTS();
}
