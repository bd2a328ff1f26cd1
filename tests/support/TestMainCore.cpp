// Suites of the GUI-free cores run inside a QCoreApplication: no display, and
// a widget created by mistake fails at once.
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::runOnlyTheTestDataCheckWhenDataIsMissing();
    return RUN_ALL_TESTS();
}
