#pragma once
// File helpers shared by the test suites.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// An element named `name` holding `levels` levels of <a> elements, each
// inside the one before: the damaged files that nest without end.
QByteArray nestedXml(const QByteArray &name, int levels);

// A text of `size` characters, as the damaged files quote it.
QString longValue(qsizetype size = 10 * 1024 * 1024);

// tests/data, where the suites' own fixtures lie (the test run sets it).
QString testDataDir();

// Called by the suites' mains after GoogleTest has read its arguments: when
// the suites' inputs are not where TEST_DATA_DIR and SHARED_DATA_DIR say
// (a suite started by hand without them), the suite runs one test,
// TestData.IsThere, which fails and names what is missing, in place of
// tests that would read nothing.
void runOnlyTheTestDataCheckWhenDataIsMissing();

} // namespace testsupport
