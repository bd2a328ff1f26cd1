/*
 * Helpers for the office codec tests. zipOf packs parts with writeZipPackage and fails the current
 * test if it cannot, partOf reads one part back or gives empty bytes, and fixture and fixtureBytes
 * find and load files under the test data's office folder.
 */
#pragma once
// Small packages for the office codec tests: parts zipped as given, and
// the fixture files other programs wrote.
#include "controls/grid/model/core/office/ZipPackage.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace officetest {

inline QByteArray zipOf(const controls::TZipParts &parts)
{
    QString error;
    const std::optional<QByteArray> bytes = controls::writeZipPackage(parts, error);
    EXPECT_TRUE(bytes.has_value()) << error.toStdString();
    return bytes.value_or(QByteArray());
}

inline QByteArray partOf(const QByteArray &package, const QString &name)
{
    QString error;
    const auto zip = controls::TZipReader::open(package, error);
    // An unreadable package gives empty bytes, just as a missing part does.
    if (!zip)
        return {};
    return zip->part(name, error).value_or(QByteArray());
}

inline QString fixture(const char *name)
{
    return testsupport::testDataDir() + QStringLiteral("/office/") + QString::fromLatin1(name);
}

inline QByteArray fixtureBytes(const char *name)
{
    QFile file(fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace officetest
