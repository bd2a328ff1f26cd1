#include "support/TestSupport.h"

#include "support/MeterFrames.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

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
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray nestedXml(const QByteArray &name, int levels)
{
    QByteArray xml = "<" + name + ">";
    xml.reserve(xml.size() * 2 + 7 * qsizetype(levels));
    for (int i = 0; i < levels; ++i)
        xml += "<a>";
    for (int i = 0; i < levels; ++i)
        xml += "</a>";
    return xml + "</" + name + ">";
}

QString longValue(qsizetype size) { return QString(size, u'x'); }

QString testDataDir() { return qEnvironmentVariable("TEST_DATA_DIR"); }

namespace {

// What of the suites' inputs is not there; empty when all is.
QString missingTestData()
{
    const QString data = testDataDir();
    if (data.isEmpty())
        return QStringLiteral("TEST_DATA_DIR is not set (it names tests/data of the checkout)");
    if (!QFileInfo(data).isDir())
        return QStringLiteral("TEST_DATA_DIR names %1, which is no folder").arg(data);
    const QString frames = meterFramesDir() + QStringLiteral("/good");
    if (!QFileInfo(frames).isDir())
        return QStringLiteral("no meter frames under %1 (SHARED_DATA_DIR, else TEST_DATA_DIR)").arg(frames);
    return {};
}

class MissingTestData : public ::testing::Test {
public:
    explicit MissingTestData(QString missing) : m_missing(std::move(missing)) {}
    void TestBody() override { FAIL() << "missing input: " << m_missing.toStdString(); }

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
