// Every suite runs inside a QApplication on the offscreen platform, so that
// dialogs can be built and driven headless.
#include "platform/SystemColors.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/StyleThemes.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installErrorBox();
    // The style's themes are on from the application's start, as in every
    // program; the suites see the classic looks their pixels were taken
    // from, and a test of a themed look switches themes on for itself
    // (ThemedLook.h).
    platform::setThemesEnabled(false);
    // ... and the standard desktop scheme's system colours, whatever the
    // desktop's palette; a test of another palette sets it for itself.
    QApplication::setPalette(platform::withClassicSystemColors(QApplication::palette()));
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::runOnlyTheTestDataCheckWhenDataIsMissing();
    return RUN_ALL_TESTS();
}
