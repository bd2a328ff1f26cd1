// Every suite runs inside a QApplication on the offscreen platform, so that
// dialogs can be built and driven headless.
#include "platform/ui/ErrorBox.h"
#include "platform/ui/StyleThemes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installErrorBox();
    // The suites see the classic looks their pixels were taken from; a test
    // of a themed look switches themes on for itself (ThemedLook.h).
    platform::installStyleThemes();
    platform::setThemesEnabled(false);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::runOnlyTheTestDataCheckWhenDataIsMissing();
    return RUN_ALL_TESTS();
}
