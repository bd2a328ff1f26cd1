#pragma once
// File helpers shared by the test suites.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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

// What of the inputs tests/data/inputs.sha256 lists is missing or not the
// file the tests were written for, one fault after another ("; "); empty
// when all is there. `data` is the folder of the list, `frames` the folder
// that stands for its mbus-frames/.
QString inputsNotWhole(const QString &data, const QString &frames);

// Called by the suites' mains after GoogleTest has read its arguments: when
// an input that tests/data/inputs.sha256 lists is not where TEST_DATA_DIR
// and SHARED_DATA_DIR say (a suite started by hand without them, a folder
// copied in part), or is not the file the tests were written for, the
// suite runs one test, TestData.IsThere, which fails and names each such
// input, in place of tests that would read nothing or the wrong thing.
void runOnlyTheTestDataCheckWhenDataIsMissing();

// A fixture's own object handed where ownership is shared: the fixture
// outlives every holder, so the handle owns nothing.
template <class T>
std::shared_ptr<T> lent(T &object)
{
    return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

} // namespace testsupport
