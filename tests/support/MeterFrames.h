#pragma once
// Where the real meter answers lie: good/ and bad/ of tests/data/mbus-frames,
// which travel with the checkout, unless SHARED_DATA_DIR names another data
// folder whose mbus-frames/ is read in their place. The test run sets both
// variables; a suite or the simulator started by hand needs TEST_DATA_DIR
// (or SHARED_DATA_DIR) set.
#include <QString>
#include <QtGlobal>

namespace testsupport {

inline QString meterFramesDir()
{
    QString folder = qEnvironmentVariable("SHARED_DATA_DIR");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TEST_DATA_DIR");
    return folder + QStringLiteral("/mbus-frames");
}

} // namespace testsupport
