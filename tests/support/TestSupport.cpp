/*
 * Reads and writes whole files, builds oversized XML and text for the damaged-file tests, and
 * checks the suites' inputs against the SHA-256 list in the test data folder.
 * runOnlyTheTestDataCheckWhenDataIsMissing asks missingTestData, which checks TEST_DATA_DIR and
 * then calls inputsNotWhole. Any fault text makes it register the one failing MissingTestData test
 * and narrow GoogleTest's filter to it, so it must run after InitGoogleTest has read the command
 * line.
 */
#include "support/TestSupport.h"

#include "support/MeterFrames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

// Gives an empty array both for a file that cannot be opened and for an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE returns from this function when the open fails, so nothing is written to an
    // unopened file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray nestedXml(const QByteArray &name, int levels)
{
    QByteArray xml = "<" + name + ">";
    // Room for the name's opening and closing tags plus seven bytes per level, three for "<a>" and
    // four for "</a>"; name x with 2 levels gives <x><a><a></a></a></x>.
    xml.reserve(xml.size() * 2 + 7 * qsizetype(levels));
    for (int i = 0; i < levels; ++i)
        xml += "<a>";
    for (int i = 0; i < levels; ++i)
        xml += "</a>";
    return xml + "</" + name + ">";
}

QString longValue(qsizetype size) { return QString(size, u'x'); }

QString testDataDir() { return qEnvironmentVariable("TEST_DATA_DIR"); }

QString inputsNotWhole(const QString &data, const QString &frames)
{
    const QString listPath = data + QStringLiteral("/inputs.sha256");
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        return QStringLiteral("the list of inputs %1 does not read").arg(listPath);
    QStringList faults;
    while (!list.atEnd()) {
        const QByteArray line = list.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // Lines follow the sha256sum layout: 64 hex digits, two spaces, then the name; a line
        // whose gap is anywhere else is reported and skipped.
        const qsizetype gap = line.indexOf("  ");
        if (gap != 64) {
            faults << QStringLiteral("a line of %1 names no input: %2").arg(listPath, QString::fromUtf8(line));
            continue;
        }
        const QString name = QString::fromUtf8(line.mid(gap + 2));
        // sizeof counts the terminating zero, so the cut keeps the slash: mbus-frames/a.bin
        // becomes frames followed by /a.bin.
        const QString path = name.startsWith(QStringLiteral("mbus-frames/"))
                                 ? frames + name.mid(qsizetype(sizeof "mbus-frames") - 1)
                                 : data + u'/' + name;
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly)) {
            faults << QStringLiteral("%1 is missing (%2)").arg(name, path);
            continue;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&input);
        // Compared byte for byte with the lowercase hex that toHex gives, so the list's digests
        // must be lowercase.
        if (hash.result().toHex() != line.first(gap))
            faults << QStringLiteral("%1 is not the file the tests were written for (%2)").arg(name, path);
    }
    return faults.join(QStringLiteral("; "));
}

namespace {

QString missingTestData()
{
    const QString data = testDataDir();
    if (data.isEmpty())
        return QStringLiteral("TEST_DATA_DIR is not set (it names tests/data of the checkout)");
    if (!QFileInfo(data).isDir())
        return QStringLiteral("TEST_DATA_DIR names %1, which is no folder").arg(data);
    return inputsNotWhole(data, meterFramesDir());
}

class MissingTestData : public ::testing::Test {
public:
    explicit MissingTestData(QString missing) : m_missing(std::move(missing)) {}
    void TestBody() override { FAIL() << "the tests' inputs are not whole: " << m_missing.toStdString(); }

private:
    QString m_missing;
};

} // namespace

void runOnlyTheTestDataCheckWhenDataIsMissing()
{
    QString missing = missingTestData();
    if (missing.isEmpty())
        return;
    ::testing::RegisterTest("TestData", "IsThere", nullptr, nullptr, __FILE__, __LINE__,
                            [missing]() -> ::testing::Test * { return new MissingTestData(missing); });
    GTEST_FLAG_SET(filter, "TestData.IsThere");
}

} // namespace testsupport
